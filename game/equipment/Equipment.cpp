/*
 * Shows or hides the piece by switching its whole GameObject on or off.
 */
#include "game/equipment/Equipment.h"

#include "engine/core/GameObject.h"

namespace game {

ENGINE_REGISTER_TYPE(Equipment)

void Equipment::Disappear() {
    GetGameObject().SetActive(false);
}

void Equipment::Appear() {
    GetGameObject().SetActive(true);
}

}  // namespace game
