#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeInfo.h"
#include "game/collectables/CollectableDropResource.h"

namespace game {

class Damageable;
class Enemy;
class Ship;

// An enemy ship: it sails the water mesh to the centre tower, setting its
// course again every so often, until land shows under a point ahead of its
// bow (or, at its course's end, toward the tower); then it stops and its landing party jumps ashore
// one by one, spreading out along the coast, and marches on the tower. The party is no wave's: the
// wave manager does not count it. The ship is not the player's, so no dock lands anyone from it.
class EnemyInvaderShip : public engine::Behaviour {
public:
    static constexpr float kLandProbeHeight = 1;
    static constexpr float kLandProbeLength = 10;
    // How far from the tower the water nearest to it is looked for.
    static constexpr float kCourseSearchRange = 200;
    static constexpr float kLandingDelay = 0.1f;
    static constexpr float kLandingSearchRange = 10;
    static constexpr float kLandingSearchMinRange = 1;
    static constexpr float kJumpScale = 0.75f;
    static constexpr float kScaleDuration = 0.25f;
    static constexpr float kJumpPower = 2;
    static constexpr float kJumpDuration = 0.5f;
    // Nearer than this to its course's end the ship has arrived.
    static constexpr float kArrivedDistance = 1.5f;

    engine::Ref<Ship> ship;
    // Seconds between course settings.
    float destinationSetRepeatSpan = 1;
    // The ground of the islands.
    std::uint32_t islandCheckLayer = 0;
    // How far ahead of the bow land is probed.
    float landCheckDistance = 1;
    engine::Ref<Enemy> enemyPrefab;
    // Size of the landing party: x included, y excluded.
    IntVector2 enemiesCountRange{4, 6};

    static void Reflect(engine::TypeBuilder& t);

    bool IsReachedAnIsland() const { return _isReachedAnIsland; }
    bool IsSpawnedEnemies() const { return _isSpawnedEnemies; }
    const engine::Vector3& IslandHitPos() const { return _islandHitPos; }
    Damageable* InitialTarget() const { return _initialTarget.Get(); }
    // The party members that made it ashore so far.
    int LandedEnemyCount() const { return _landedEnemyCount; }

protected:
    void Start() override;
    void Update() override;

private:
    void SailOn();
    bool ProbeForLand();
    bool ProbeForLandToward(const engine::Vector3& direction);
    engine::Sequence Land();
    void LandOne(Enemy& enemy, const engine::Vector3& landingPoint);

    float _destinationSetRepeatTimeLeft = 0;
    engine::Ref<Damageable> _initialTarget;
    bool _isReachedAnIsland = false;
    engine::Vector3 _islandHitPos{0};
    bool _isSpawnedEnemies = false;
    int _landedEnemyCount = 0;
};

}  // namespace game
