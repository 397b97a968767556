/*
 * Shows or hides an interior by switching its own game object on or off.
 */
#include "game/interior/InteriorPlace.h"

#include "engine/core/GameObject.h"

namespace game {

ENGINE_REGISTER_TYPE(InteriorPlace)

void InteriorPlace::Show() {
    GetGameObject().SetActive(true);
}

void InteriorPlace::Hide() {
    GetGameObject().SetActive(false);
}

}  // namespace game
