/*
 * Draws everything from one seeded generator, so the number and order of calls decide the results,
 * and one extra draw shifts those after it. The ball and circle draw until a point fits, so they
 * use a varying number of draws.
 */
#include "engine/core/Random.h"

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace engine {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // This distribution includes both ends, so Range(0, 3) asks for 0 to 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(_engine);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
    return minInclusive + (maxInclusive - minInclusive) * Value01();
}

float Random::Value01() {
    // 24 random bits cover every float step in [0, 1], both ends included.
    constexpr uint64_t kSteps = 1u << 24;
    return static_cast<float>(_engine() % (kSteps + 1)) / static_cast<float>(kSteps);
}

Vector3 Random::InsideUnitSphere() {
    // Rejection sampling keeps the distribution uniform in the ball.
    for (;;) {
        // Braces fix the order of the three draws from left to right, which repeatable runs need.
        const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector3 Random::OnUnitSphere() {
    for (;;) {
        const Vector3 p = InsideUnitSphere();
        const float len = glm::length(p);
        // Very short vectors are drawn again, as dividing by their length would magnify rounding
        // error.
        if (len > 1e-4f) return p / len;
    }
}

Random& Random::Current() { return Runtime::Current().GetRandom(); }

}  // namespace engine
