#include "engine/data/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool IsEarlier(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

bool IsUsableKey(const Keyframe& key) {
    if (std::isfinite(key.time)) return true;
    Log::Error("Animation curve key at time " + std::to_string(key.time) +
               " refused: a key's time must be a finite number");
    return false;
}

// Cubic Hermite in double precision: level curves end up rounded to whole or two-decimal
// values, and a float sum can tip a value that should be exactly x.5 across the tie.
double Hermite(const Keyframe& k0, const Keyframe& k1, double t) {
    double dt = double(k1.time) - double(k0.time);
    double s = (t - k0.time) / dt;
    double s2 = s * s;
    double s3 = s2 * s;
    double m0 = double(k0.outTangent) * dt;
    double m1 = double(k1.inTangent) * dt;
    // h00 * v0 + h01 * v1 written as v0 + h01 * (v1 - v0), so s = 0 gives v0 exactly.
    double h01 = 3 * s2 - 2 * s3;
    double h10 = s3 - 2 * s2 + s;
    double h11 = s3 - s2;
    return k0.value + h01 * (double(k1.value) - k0.value) + h10 * m0 + h11 * m1;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    keys.erase(
        std::remove_if(keys.begin(), keys.end(), [](const Keyframe& k) { return !IsUsableKey(k); }),
        keys.end());
    std::stable_sort(keys.begin(), keys.end(), IsEarlier);
    _keys = std::move(keys);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

int AnimationCurve::AddKey(const Keyframe& key) {
    if (!IsUsableKey(key)) return -1;
    auto at = std::upper_bound(_keys.begin(), _keys.end(), key, IsEarlier);
    auto index = at - _keys.begin();
    _keys.insert(at, key);
    return static_cast<int>(index);
}

float AnimationCurve::Evaluate(float t) const {
    if (_keys.empty()) return 0;
    // Also catches a NaN time, which compares false with everything below.
    if (!(t > _keys.front().time)) return _keys.front().value;
    if (t >= _keys.back().time) return _keys.back().value;
    // First key strictly later than t; the one before it is at or before t, so dt > 0.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), t,
                                 [](float time, const Keyframe& k) { return time < k.time; });
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    return static_cast<float>(Hermite(k0, k1, t));
}

}  // namespace engine
