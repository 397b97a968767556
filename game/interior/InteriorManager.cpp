#include "game/interior/InteriorManager.h"

#include "engine/core/GameObject.h"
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
        // The level controller numbers the buildings it reaches; an empty id
        // given first would take their numbered ids away.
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
    (void)interiorPlace;
    (void)wBlackoutEffect;
    (void)entrance;
}

void InteriorManager::Switch(InteriorPlace*, InteriorEntrance*) {}
void InteriorManager::GoIn(InteriorPlace&, Player&) {}
void InteriorManager::GoOut(InteriorEntrance*, Player&) {}

}  // namespace game
