/*
 * Adds the swapping of body parts to the base behaviour: Appear and Disappear let Equipment switch
 * the model, then pass the new state to SetSwappedParts.
 */
#include "game/equipment/Armor.h"

#include "engine/core/GameObject.h"
#include "game/inventory/ArmorData.h"

namespace game {

ENGINE_REGISTER_TYPE(Armor)

void Armor::Reflect(engine::TypeBuilder& t) {
    Equipment::Reflect(t);
    t.Field("armorData", &Armor::armorData)
        .Field("activateTheseObjectsWhenAppear", &Armor::activateTheseObjectsWhenAppear)
        .Field("deactivateTheseObjectsWhenAppear", &Armor::deactivateTheseObjectsWhenAppear);
}

void Armor::Disappear() {
    Equipment::Disappear();
    SetSwappedParts(false);
}

void Armor::Appear() {
    Equipment::Appear();
    SetSwappedParts(true);
}

// The two lists get opposite states, and empty refs are skipped. An object in both lists ends up
// with the second list's state.
void Armor::SetSwappedParts(bool isArmorShown) {
    for (const auto& ref : activateTheseObjectsWhenAppear)
        if (engine::GameObject* o = ref.Get()) o->SetActive(isArmorShown);
    for (const auto& ref : deactivateTheseObjectsWhenAppear)
        if (engine::GameObject* o = ref.Get()) o->SetActive(!isArmorShown);
}

}  // namespace game
