#include "game/building/CollapsedBuilding.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace game {

ENGINE_REGISTER_TYPE(CollapsedBuilding)

void CollapsedBuilding::Initialize(Building& building) {
    _originalBuilding = &building;
    building.GetGameObject().SetActive(false);
    const std::string ruinId = RuinID(building.ID(), building.CollapsingCount());
    if (IsInitialized()) {
        id = ruinId;
        // The new id has a level key of its own (a fresh one: level 0).
        ReloadLevel();
    } else {
        // A ruin made from the prefab at the collapse was not in the level's
        // list: it binds its repair construction under its new id here.
        Building::Initialize(ruinId);
    }
    GetGameObject().SetActive(true);
}

void CollapsedBuilding::LevelUpped(bool isJustNow) {
    Building::LevelUpped(isJustNow);
    // A ruin found repaired while loading stands for no building yet.
    Building* original = _originalBuilding.Get();
    if (!original) return;
    // The next collapse costs the full price again.
    ResetSave();
    original->Repaired();
    _originalBuilding = nullptr;
    engine::Runtime::Current().Destroy(&GetGameObject());
}

}  // namespace game
