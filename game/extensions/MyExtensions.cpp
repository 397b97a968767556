/*
 * Draws random numbers from the two ends of a pair; the integer form draws nothing when the range
 * is empty.
 */
#include "game/extensions/MyExtensions.h"

#include "engine/core/Random.h"

namespace game {

int MyExtensions::GetRandom(const glm::ivec2& range) {
    if (range.x >= range.y) return range.x;
    return engine::Random::Current().Range(range.x, range.y);
}

float MyExtensions::GetRandom(const engine::Vector2& range) {
    return engine::Random::Current().Range(range.x, range.y);
}

}  // namespace game
