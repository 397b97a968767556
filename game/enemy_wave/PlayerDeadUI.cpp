/*
 * Wires the continue button at Awake and lets the wave manager handle the restart; the direct
 * reload runs only when there is no manager.
 */
#include "game/enemy_wave/PlayerDeadUI.h"

#include "engine/core/GameObject.h"
#include "game/enemy_wave/EnemyWavesManager.h"
#include "game/managers/LevelManager.h"

namespace game {

ENGINE_REGISTER_TYPE(PlayerDeadUI)

void PlayerDeadUI::Awake() {
    UIPopUp::Awake();
    if (engine::Button* button = continueButton.Get())
        SubscribeWhileAlive(button->onClick, [this] { OnClickContinue(); });
}

// Switches the root object off directly, without going through HidePopUp.
void PlayerDeadUI::Hide() {
    Root().SetActive(false);
}

void PlayerDeadUI::OnClickContinue() {
    HidePopUp();
    if (EnemyWavesManager* waves = EnemyWavesManager::Instance()) {
        waves->ContinueAfterFailOrDead();
        return;
    }
    LevelManager::ReloadScene();
}

}  // namespace game
