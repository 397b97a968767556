/*
 * Finds random ground points by trial: a try moves a random distance from the center and snaps to
 * nearby mesh. Both searches stop at the first hit and otherwise hand back the center, so result
 * is filled in whatever they return.
 */
#include "game/extensions/NavmeshExtensions.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/world/navigation/Navigation.h"

namespace game {
namespace {

constexpr float kSnapDistance = 1.0f;

// Writes result only on a hit; the snap can put it up to one unit beyond the radius.
bool TryAt(const engine::Vector3& center, float radius, int mask, engine::Vector3& result) {
    const engine::Vector3 candidate = center + radius * engine::Random::Current().InsideUnitSphere();
    engine::NavMeshHit hit;
    if (!engine::Navigation::SamplePosition(engine::NavMeshKind::Ground, candidate, hit,
                                            kSnapDistance, mask))
        return false;
    result = hit.position;
    return true;
}

}  // namespace

bool NavmeshExtensions::RandomPoint(const engine::Vector3& center, float range, engine::Vector3& result,
                                    float minRange, int navMeshAreaMask) {
    for (int pass = 0; pass < 10; ++pass) {
        // With range 10 and minRange 3, passes 0 to 3 search at radius 3, pass 4 at 4 and pass 9
        // at 9.
        const float t = static_cast<float>(pass) * 0.1f;
        // The lower bound is applied last, so a minimum beyond 2 * range wins.
        const float radius = std::max(minRange, std::min(t * range, 2.0f * range));
        for (int attempt = 0; attempt < 10; ++attempt) {
            engine::Vector3 hit;
            if (TryAt(center, radius, navMeshAreaMask, hit)) {
                result = hit;
                return true;
            }
        }
    }
    result = center;
    return false;
}

bool NavmeshExtensions::RandomPointRanged(const engine::Vector3& center, float range,
                                          engine::Vector3& result) {
    // The radius stays the same here, so later tries do not reach further.
    for (int attempt = 0; attempt < 30; ++attempt) {
        engine::Vector3 hit;
        if (TryAt(center, range, engine::Navigation::kAllAreas, hit)) {
            result = hit;
            return true;
        }
    }
    result = center;
    return false;
}

}  // namespace game
