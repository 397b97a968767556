/*
 * Connects the play button, when one is set, to the game manager's level start; without a manager
 * a click does nothing.
 */
#include "game/ui/UIMainMenu.h"

#include "engine/core/GameObject.h"
#include "game/managers/GameManager.h"

namespace game {

ENGINE_REGISTER_TYPE(UIMainMenu)

void UIMainMenu::Awake() {
    UIPopUp::Awake();
    if (engine::Button* b = playButton.Get()) SubscribeWhileAlive(b->onClick, [this] { OnPlayButtonClick(); });
}

void UIMainMenu::OnPlayButtonClick() {
    if (GameManager* gm = GameManager::Instance()) gm->LevelStart();
}

}  // namespace game
