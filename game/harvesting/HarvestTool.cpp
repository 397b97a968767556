/*
 * Makes a tool appear and disappear by switching its whole game object on and off.
 */
#include "game/harvesting/HarvestTool.h"

#include "engine/core/GameObject.h"

namespace game {

ENGINE_REGISTER_TYPE(HarvestTool)

void HarvestTool::Show() {
    GetGameObject().SetActive(true);
}

void HarvestTool::Hide() {
    GetGameObject().SetActive(false);
}

}  // namespace game
