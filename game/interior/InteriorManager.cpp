#include "game/interior/InteriorManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/world/physics/Collider.h"
#include "engine/world/physics/Physics.h"
#include "game/building/Building.h"
#include "game/controllers/LevelController.h"
#include "game/interior/InteriorEntrance.h"
#include "game/interior/InteriorPlace.h"
#include "game/managers/GameManager.h"
#include "game/managers/UIManager.h"
#include "game/player/Player.h"
#include "game/ui/UIOverlay.h"

namespace game {

ENGINE_REGISTER_TYPE(InteriorManager)

void InteriorManager::Reflect(engine::TypeBuilder& t) {
    t.Field("outsideScene", &InteriorManager::outsideScene)
        .Field("outsideEntrancePoint", &InteriorManager::outsideEntrancePoint);
}

void InteriorManager::Start() {
    _player = FindPlayer();
    if (engine::Transform* point = outsideEntrancePoint.Get()) {
        _outsidePosition = point->Position();
        _outsideRotation = point->Rotation();
    } else if (Player* player = _player.Get()) {
        // Until the player first goes in, leaving puts them back where they started.
        _outsidePosition = player->GetTransform().Position();
        _outsideRotation = player->GetTransform().Rotation();
    }
    InitializeInteriorBuildings();
}

Player* InteriorManager::FindPlayer() {
    if (_player) return _player.Get();
    if (GameManager* gm = GameManager::Instance())
        if (gm->Player) return gm->Player.Get();
    return engine::Runtime::Current().FindObjectOfType<Player>();
}

void InteriorManager::InitializeInteriorBuildings() {
    for (Building* building : GetGameObject().GetComponentsInChildren<Building>(true)) {
        // The level controller numbers the buildings under it; an empty id
        // given here first would take their numbered ids (and saves) away.
        if (building->GetGameObject().GetComponentInParent<LevelController>()) continue;
        building->Initialize("");
    }
}

bool InteriorManager::IsPlayerInOutside() const {
    const engine::GameObject* outside = outsideScene.Get();
    return outside && outside->IsActiveSelf();
}

void InteriorManager::ShowTargetInterior(InteriorPlace* interiorPlace, bool wBlackoutEffect,
                                         InteriorEntrance* entrance) {
    if (interiorPlace && interiorPlace == _currentInteriorPlace.Get()) return;
    Player* player = FindPlayer();
    if (!player) {
        engine::Log::Error("InteriorManager '" + GetGameObject().Name() + "': no player to move");
        return;
    }
    _player = player;
    player->SetIsCanMove(false);
    UIManager* ui = UIManager::Instance();
    UIOverlay* overlay = ui ? ui->overlay.Get() : nullptr;
    if (!wBlackoutEffect || !overlay) {
        Switch(interiorPlace, entrance);
        return;
    }
    // Weak handles: the switch runs later, when any of them may be gone.
    engine::Ref<InteriorManager> self = this;
    engine::Ref<InteriorPlace> place = interiorPlace;
    engine::Ref<InteriorEntrance> through = entrance;
    const bool isGoingIn = interiorPlace != nullptr;
    overlay->ShowBlackoutEffect(
        [self, place, through, isGoingIn] {
            if (!self) return;
            // An interior removed while the screen darkened leaves the player where they are.
            if (isGoingIn && !place) {
                if (Player* p = self->_player.Get()) p->SetIsCanMove(true);
                return;
            }
            self->Switch(place.Get(), through.Get());
        },
        kBlackoutFadeOutDelay, true, "");
}

void InteriorManager::Switch(InteriorPlace* interiorPlace, InteriorEntrance* entrance) {
    Player* player = _player.Get();
    if (!player) return;
    engine::GameObject& playerObject = player->GetGameObject();
    playerObject.SetActive(false);
    if (InteriorPlace* current = _currentInteriorPlace.Get()) current->Hide();
    if (interiorPlace)
        GoIn(*interiorPlace, *player);
    else
        GoOut(entrance, *player);
    engine::Transform& t = player->GetTransform();
    t.SetPosition(t.Position() + engine::Vector3(0, kPlacementLift, 0));
    playerObject.SetActive(true);
    MarkEntrancesAtPlayer(*player);
    player->SetIsCanMove(true);
}

void InteriorManager::MarkEntrancesAtPlayer(Player& player) {
    // The player stands where the switch put them; an entrance there must wait
    // for them to walk out and back in, or it would send them straight back.
    engine::Physics::SyncTransforms();
    float radius = kPlacementProbeRadius;
    if (const auto* own = player.GetGameObject().GetComponent<engine::Collider>()) {
        const engine::Aabb bounds = own->Bounds();
        const engine::Vector3 half = (bounds.max - bounds.min) * 0.5f;
        radius = std::max({radius, half.x, half.y, half.z});
    }
    const engine::Vector3 at = player.GetTransform().Position();
    for (engine::Collider* collider : engine::Physics::OverlapSphere(
             at, radius, engine::kAllLayers, engine::QueryTriggerInteraction::Collide))
        if (auto* entrance = collider->GetGameObject().GetComponent<InteriorEntrance>())
            entrance->PlayerPlacedHere();
}

void InteriorManager::GoIn(InteriorPlace& interiorPlace, Player& player) {
    engine::Transform& t = player.GetTransform();
    if (!_currentInteriorPlace) {
        // Leaving puts the player back at this door, turned away from it.
        SetOutsidePose(t.Position(),
                       glm::angleAxis(glm::pi<float>(), engine::Vector3(0, 1, 0)) * t.Rotation());
    }
    _currentInteriorPlace = &interiorPlace;
    interiorPlace.Show();
    if (InteriorEntrance* exit =
            interiorPlace.GetGameObject().GetComponentInChildren<InteriorEntrance>(true)) {
        const engine::Transform& at = exit->GetTransform();
        t.SetPositionAndRotation(at.Position(), at.Rotation());
    }
    HideOutside();
}

void InteriorManager::HideOutside() {
    engine::GameObject* outside = outsideScene.Get();
    if (!outside) return;
    LevelController* level = GetGameObject().GetComponentInParent<LevelController>();
    if (!level) level = LevelController::Current();
    // The level builds its navigation from the active outside world a couple
    // of frames after it starts; an interior shown before then (the hero
    // wakes up inside) would leave it without ground. The outside goes off
    // once that first build is done.
    if (level && level->NavmeshRebuildCount() == 0) {
        StopSequence(_hideOutside);
        _hideOutside = StartSequence(HideOutsideOnceNavigationIsBuilt(level));
        return;
    }
    outside->SetActive(false);
}

engine::Sequence InteriorManager::HideOutsideOnceNavigationIsBuilt(
    engine::Ref<LevelController> level) {
    // A named awaiter: g++ 12 destroys a temporary one twice.
    engine::WaitUntil isBuilt{[level] { return !level || level->NavmeshRebuildCount() > 0; }};
    co_await isBuilt;
    if (!_currentInteriorPlace) co_return;  // already back outside
    if (engine::GameObject* outside = outsideScene.Get()) outside->SetActive(false);
}

void InteriorManager::GoOut(InteriorEntrance* entrance, Player& player) {
    if (engine::Transform* target = entrance ? entrance->TargetOutsidePoint() : nullptr)
        SetOutsidePose(target->Position(), target->Rotation());
    if (engine::Transform* point = outsideEntrancePoint.Get()) {
        _outsidePosition = point->Position();
        _outsideRotation = point->Rotation();
    }
    player.GetTransform().SetPositionAndRotation(_outsidePosition, _outsideRotation);
    _currentInteriorPlace = nullptr;
    StopSequence(_hideOutside);
    if (engine::GameObject* outside = outsideScene.Get()) outside->SetActive(true);
}

void InteriorManager::SetOutsidePose(const engine::Vector3& position,
                                     const engine::Quaternion& rotation) {
    _outsidePosition = position;
    _outsideRotation = rotation;
    if (engine::Transform* point = outsideEntrancePoint.Get())
        point->SetPositionAndRotation(position, rotation);
}

}  // namespace game
