/*
 * Derives a tower's reach from its level and applies it to the ground marker, the attack manager
 * and the surrounding scenery. Refresh is the entry point: on loading it sets the marker and
 * clears scenery without presentation, while a fresh level-up goes through ShowLevelUppedEffect,
 * which shows a camera shot and runs a timed sequence. That sequence holds the player still, grows
 * the marker, starts the clearing as a second sequence and releases the player once the camera has
 * blended back.
 */
#include "game/building/TowerBuilding.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/world/camera/CameraBrain.h"
#include "engine/world/tween/TweenService.h"
#include "engine/world/tween/Tweens.h"
#include "game/building/BuildingWeaponAttackManager.h"
#include "game/controllers/LevelController.h"
#include "game/damageables/Damageable.h"
#include "game/managers/CameraManager.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"
#include "game/utility/incremental_value/IncrementalFloatData.h"

namespace game {

ENGINE_REGISTER_TYPE(TowerBuilding)

void TowerBuilding::Reflect(engine::TypeBuilder& t) {
    HouseBuilding::Reflect(t);
    t.Field("radiusData", &TowerBuilding::radiusData)
        .Field("attackSpeedData", &TowerBuilding::attackSpeedData)
        .Field("radiusDisplayTransform", &TowerBuilding::radiusDisplayTransform)
        .Field("upgradeCameras", &TowerBuilding::upgradeCameras)
        .Field("aroundObjects", &TowerBuilding::aroundObjects);
}

float TowerBuilding::Radius() const {
    return radiusData ? radiusData->CalculateWithoutCurve(Level()) : 0;
}

float TowerBuilding::LevelAttackSpeedMultiplier() const {
    return attackSpeedData ? attackSpeedData->CalculateWithoutCurve(Level()) : 1;
}

BuildingWeaponAttackManager* TowerBuilding::AttackManager() {
    return GetGameObject().GetComponentInChildren<BuildingWeaponAttackManager>(true);
}

void TowerBuilding::Refresh(bool isLevelUppedJustNow) {
    HouseBuilding::Refresh(isLevelUppedJustNow);
    engine::Transform* marker = radiusDisplayTransform.Get();
    if (marker) marker->GetGameObject().SetActive(Level() >= 1);
    // Done before the level check below, so that a tower at level 0 has its attack manager
    // switched off too.
    RefreshAttackManager();
    if (Level() < 1) return;
    if (!isLevelUppedJustNow) {
        // Loading: no presentation, the marker and the clearing at once.
        if (marker) marker->SetLocalScale({Radius(), 1, Radius()});
        // Runs as a sequence because the clearing may have to wait for the level to become ready.
        StartSequence(ClearAllObjectsInRadius(true));
        return;
    }
    // A level that offers options shows its effect once the choice is
    // confirmed, which refreshes the tower again.
    if (!IsOptionSelectionOpen()) ShowLevelUppedEffect();
}

void TowerBuilding::RefreshAttackManager() {
    BuildingWeaponAttackManager* manager = AttackManager();
    if (!manager) return;
    manager->SetTowerRadius(Radius());
    // A tower that is not built yet defends nothing.
    manager->SetEnabled(Level() >= 1);
    RefreshAttackSpeed();
}

bool TowerBuilding::IsOptionSelectionOpen() const {
    // The selection counts as open while its camera object is active, parents included; without
    // such a camera it is never open.
    const engine::VirtualCamera* shot = optionSelectingVirtualCamera.Get();
    return shot && shot->GetGameObject().IsActiveInHierarchy();
}

// --- Level-up presentation --------------------------------------------------

void TowerBuilding::HideUpgradeCameras() {
    for (const auto& shot : upgradeCameras)
        if (engine::VirtualCamera* camera = shot.Get()) camera->GetGameObject().SetActive(false);
}

engine::VirtualCamera* TowerBuilding::UpgradeCameraAt(int level) const {
    // The negative test must come before the cast, which would turn -1 into a huge index. With
    // three entries, levels 0 to 2 have a slot and level 3 gets null.
    if (level < 0 || static_cast<size_t>(level) >= upgradeCameras.size()) return nullptr;
    return upgradeCameras[level].Get();
}

void TowerBuilding::ShowLevelUppedEffect() {
    // Clears any shot still active from an earlier level, so that two upgrade cameras are not on
    // together.
    HideUpgradeCameras();
    engine::VirtualCamera* shot = UpgradeCameraAt(Level());
    // Without a shot the marker keeps its old size until the next load.
    if (!shot) return;
    shot->GetGameObject().SetActive(true);
    StartSequence(LevelUppedEffect());
}

void TowerBuilding::SetPlayerCanMove(bool isCanMove) {
    GameManager* game = GameManager::Instance();
    if (Player* player = game ? game->Player.Get() : nullptr) player->SetIsCanMove(isCanMove);
}

engine::Sequence TowerBuilding::LevelUppedEffect() {
    _isShowingLevelUp = true;
    SetPlayerCanMove(false);
    co_await engine::NextFrame{};
    // Real seconds, like the unscaled marker tween below, keep the presentation running at its own
    // pace when game time is slowed or paused.
    co_await engine::WaitRealSeconds{kLevelUpStartDelay};
    if (engine::Transform* marker = radiusDisplayTransform.Get()) {
        // Stops a growth still running from an earlier level, which would otherwise pull the scale
        // towards the old radius.
        engine::TweenService::Current().Kill(marker);
        engine::Tweens::Scale(*marker, engine::Vector3(Radius(), 1, Radius()), kMarkerGrowSeconds)
            .SetEase(engine::Ease::OutBack)
            .SetUnscaled();
    }
    // Started rather than awaited: the kills are spread over frames and must not lengthen the time
    // the shot is shown.
    StartSequence(ClearAllObjectsInRadius(false));
    co_await engine::WaitRealSeconds{kLevelUpShowSeconds};
    HideUpgradeCameras();
    GameManager* game = GameManager::Instance();
    CameraManager* cameras = game ? game->cameraManager.Get() : nullptr;
    const engine::CameraBrain* brain = cameras ? cameras->mainCameraBrain.Get() : nullptr;
    // Hiding the shot makes the camera blend back to the player's view, so control returns only
    // after that blend; without a brain the wait is zero.
    co_await engine::WaitRealSeconds{brain ? brain->defaultBlendTime : 0};
    SetPlayerCanMove(true);
    _isShowingLevelUp = false;
}

// --- Clearing ---------------------------------------------------------------

engine::Sequence TowerBuilding::ClearAllObjectsInRadius(bool justDestroy) {
    // Asks for the current level again each frame, since it may be null at first or replaced while
    // waiting.
    while (!LevelController::Current() || !LevelController::Current()->IsReady())
        co_await engine::NextFrame{};
    // Radius is a diameter, hence the half: a value of 10 gives 10 × 0.5 × 1.2 = 6, so an object 5
    // away goes and one exactly 6 away stays. Without radius data the reach is 0 and nothing is
    // cleared.
    const float reach = Radius() * 0.5f * kClearRadiusFactor;
    for (const auto& around : aroundObjects) {
        // Read the centre each time: the tower may be moved between frames.
        const engine::Vector3 centre = GetTransform().Position();
        engine::GameObject* object = around.Get();
        // Scenery cleared at an earlier level leaves an empty entry, which is passed over.
        if (!object) continue;
        const engine::Vector3 at = object->GetTransform().Position();
        if (glm::length(engine::Vector2(at.x - centre.x, at.z - centre.z)) >= reach) continue;
        Damageable* damageable = object->GetComponent<Damageable>();
        // Objects without a Damageable, or whose Damageable is already dead, fall through to plain
        // removal even during a level-up.
        if (!justDestroy && damageable && damageable->IsAlive()) {
            damageable->KillForcefully();
            co_await engine::NextFrame{};
            continue;
        }
        engine::Runtime::Current().Destroy(object);
    }
}

}  // namespace game
