/*
 * Looks up a phase's spend area on each call, giving null when the object group is unset or gone.
 */
#include "game/building/ConstructionPhase.h"

#include "engine/core/GameObject.h"
#include "game/unlockable_areas/SpendArea.h"

namespace game {

SpendArea* ConstructionPhase::FindSpendArea() const {
    engine::GameObject* group = objectGroup.Get();
    return group ? group->GetComponentInChildren<SpendArea>(true) : nullptr;
}

}  // namespace game
