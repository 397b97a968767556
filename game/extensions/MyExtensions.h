#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Math.h"

namespace game {

// Random numbers from a (min, max) pair, drawn from the runtime's random source.
class MyExtensions {
public:
    // From x up to but excluding y; x when x >= y.
    static int GetRandom(const glm::ivec2& range);
    // From x to y, both included.
    static float GetRandom(const engine::Vector2& range);
};

}  // namespace game
