#pragma once
#include "engine/core/Math.h"

namespace game {

// Random points on the current runtime's ground navigation mesh, drawn from
// the runtime's random source. Area masks: -1 is every area, 1 the walkable
// area only. Without a built mesh every search misses.
class NavmeshExtensions {
public:
    // Widening search: ten passes with radius clamp(t * range, minRange,
    // 2 * range) for t = 0, 0.1, ..., 0.9 (minRange wins when it is the
    // larger), ten tries each at center + radius * a point in the unit
    // sphere, snapped to the mesh within 1 unit. False, with result = center,
    // when all hundred tries miss.
    static bool RandomPoint(const engine::Vector3& center, float range, engine::Vector3& result,
                            float minRange, int navMeshAreaMask);
    // Up to 30 tries at center + range * a point in the unit sphere, any area.
    static bool RandomPointRanged(const engine::Vector3& center, float range, engine::Vector3& result);
};

}  // namespace game
