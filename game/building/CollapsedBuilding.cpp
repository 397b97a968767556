#include "game/building/CollapsedBuilding.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace game {

ENGINE_REGISTER_TYPE(CollapsedBuilding)

void CollapsedBuilding::Initialize(Building& building) {
    _originalBuilding = &building;
    building.GetGameObject().SetActive(false);
    if (_isCopy) {
        // A copy binds its repair construction under the count-free id here.
        Building::Initialize(CopiedRuinID(building.ID()));
    } else if (IsInitialized()) {
        id = RuinID(building.ID(), building.CollapsingCount());
        // The new id has a level key of its own (a fresh one: level 0).
        ReloadLevel();
    } else {
        Building::Initialize(RuinID(building.ID(), building.CollapsingCount()));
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
    PutAway(*original);
}

void CollapsedBuilding::PutAway(Building& original) {
    _isRepairSpent = true;
    if (_isCopy) {
        engine::Runtime::Current().Destroy(&GetGameObject());
        return;
    }
    // The level's own ruin is the template of the next collapse: it waits,
    // hidden, where the building looks for it.
    GetGameObject().SetActive(false);
    GetTransform().SetParent(&original.GetTransform(), true);
}

}  // namespace game
