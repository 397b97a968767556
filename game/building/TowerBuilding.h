#pragma once
#include <vector>

#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/world/camera/VirtualCamera.h"
#include "game/building/HouseBuilding.h"

namespace game {

class BuildingWeaponAttackManager;
class IncrementalFloatData;

// A house that defends the town: its radius grows with its level, a ground
// marker shows it from level 1, the scenery inside it is cleared away, and
// its attack manager attacks enemies inside half of it. An unbuilt tower
// (level 0) does not attack. Reaching a level with a camera shot plays a
// short presentation: the shot, the marker growing, the scenery going.
// A tower saves nothing beyond its building level.
class TowerBuilding : public HouseBuilding {
public:
    static constexpr float kClearRadiusFactor = 1.2f;
    static constexpr float kLevelUpStartDelay = 0.75f;
    static constexpr float kMarkerGrowSeconds = 0.5f;
    static constexpr float kLevelUpShowSeconds = 1.0f;

    // The marker's diameter in scene units by level.
    IncrementalFloatData* radiusData = nullptr;
    // Optional: the attack speed multiplier by level (1 without it), on top of
    // the level's building stat multiplier.
    IncrementalFloatData* attackSpeedData = nullptr;
    // The ground marker; its local scale is (Radius, 1, Radius).
    engine::Ref<engine::Transform> radiusDisplayTransform;
    // Entry n is the shot used when level n is reached; entries may be empty.
    std::vector<engine::Ref<engine::VirtualCamera>> upgradeCameras;
    // Scenery near the tower that each radius increase may clear.
    std::vector<engine::Ref<engine::GameObject>> aroundObjects;

    static void Reflect(engine::TypeBuilder& t);

    // The radius at the current level; 0 without radius data.
    float Radius() const;
    void Refresh(bool isLevelUppedJustNow) override;

    void ShowLevelUppedEffect();
    // Timed: once the level is ready, removes the around objects closer than
    // 1.2 × half the radius (horizontally). With justDestroy they go at once;
    // otherwise a damageable one is killed, one per frame, so it plays its
    // own destruction.
    engine::Sequence ClearAllObjectsInRadius(bool justDestroy);

    BuildingWeaponAttackManager* AttackManager();
    bool IsShowingLevelUp() const { return _isShowingLevelUp; }

protected:
    float LevelAttackSpeedMultiplier() const override;

private:
    void RefreshAttackManager();
    void HideUpgradeCameras();
    engine::VirtualCamera* UpgradeCameraAt(int level) const;
    bool IsOptionSelectionOpen() const;
    engine::Sequence LevelUppedEffect();
    static void SetPlayerCanMove(bool isCanMove);

    bool _isShowingLevelUp = false;
};

}  // namespace game
