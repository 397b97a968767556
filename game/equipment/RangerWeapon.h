#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "game/equipment/Weapon.h"

namespace game {

class Projectile;
class UnlockableFeatureData;

// A weapon that shoots pooled projectiles at its target: one shot per strike,
// three with triple fire, and with rapid fire a second volley from the same
// launch poses a moment later.
class RangerWeapon : public Weapon {
public:
    static constexpr int kTripleShotCount = 3;

    engine::Ref<Projectile> projectilePrefab;
    std::vector<engine::Ref<engine::Transform>> projectileSpawnPoints;
    UnlockableFeatureData* tripleFireFeatureData = nullptr;
    UnlockableFeatureData* rapidFireFeatureData = nullptr;
    float rapidFireDelay = 0.5f;

    static void Reflect(engine::TypeBuilder& t);

    void ApplyAttack() override;

    // Shots in one volley: 3 with triple fire unlocked, else 1.
    int ShotCount() const;
    bool IsLastFireWasRapidFire() const { return _isLastFireWasRapidFire; }
    float RapidFireDelayTimeLeft() const { return _rapidFireDelayTimeLeft; }

protected:
    void Start() override;

private:
    void FireShot(int shot, bool isFollowUp);
    engine::Sequence RapidFireCountdown();
    void SizeLaunchSlots();

    std::vector<engine::Vector3> _lastProjectilePositions;
    std::vector<engine::Vector3> _lastProjectileDirections;
    engine::SequenceHandle _rapidFire;
    bool _isLastFireWasRapidFire = false;
    float _rapidFireDelayTimeLeft = 0;
};

}  // namespace game
