#pragma once
#include <cstdint>
#include <random>

#include "engine/core/MathFwd.h"

namespace engine {

// The one seedable random source of a runtime: headless runs with the same
// seed and the same input give the same game.
class Random {
public:
    explicit Random(uint64_t seed = 12345) : _engine(seed) {}

    void Seed(uint64_t seed) { _engine.seed(seed); }
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    float Value01();
    Vector3 InsideUnitSphere();
    Vector2 InsideUnitCircle();
    Vector3 OnUnitSphere();

    // The random source of the current runtime.
    static Random& Current();

private:
    std::mt19937_64 _engine;
};

}  // namespace engine
