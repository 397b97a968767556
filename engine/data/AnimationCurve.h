#pragma once
#include <cstddef>
#include <vector>

namespace engine {

// One key of a curve: the value at a time and the slopes (value per unit of time) on its
// left (in) and right (out). An infinite tangent makes the segment on that side a step.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// A designer-drawn curve: keys kept sorted by time, cubic Hermite between neighbouring keys,
// the end keys' values held before the first and after the last key. An empty curve is 0.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys may come in any order; keys whose time is not a finite number are refused with an
    // error line.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1): both tangents are the slope.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // The value throughout, with flat keys at t0 and t1.
    static AnimationCurve Constant(float t0, float t1, float value);

    float Evaluate(float t) const;

    const std::vector<Keyframe>& Keys() const { return _keys; }
    // Inserts after any key of the same time; returns the key's index, or -1 when refused.
    int AddKey(const Keyframe& key);

private:
    std::vector<Keyframe> _keys;
};

}  // namespace engine
