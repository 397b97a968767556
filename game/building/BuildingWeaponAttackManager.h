#pragma once
#include "game/player/WeaponsAttackManager.h"

namespace game {

// A tower's attack manager: always in attack mode from its first frame, it
// attacks the nearest living enemy inside its detection radius (half the
// tower's radius), and an optional aiming part turns toward the target.
// A tower without an attack animation strikes as each attack starts. It
// takes up the first weapon among its children when it has none.
class BuildingWeaponAttackManager : public WeaponsAttackManager {
public:
    engine::Ref<engine::Transform> xAxisTransform;

    BuildingWeaponAttackManager() { _isSwitchingMusic = false; }

    static void Reflect(engine::TypeBuilder& t);

    // A tower defends half of its radius (the marker's diameter).
    void SetTowerRadius(float radius) { SetDetectRadius(radius * 0.5f); }

    void ManualStart() override;
    void ManualUpdate() override;

private:
    void StrikeWithoutAnimation();
    void AimTheAxis();

    float _lastStruckAttackTime = -1;
};

}  // namespace game
