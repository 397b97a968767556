/*
 * Connects the continue button of the lost-wave pop-up to the wave manager and closes the pop-up
 * afterwards.
 */
#include "game/enemy_wave/EnemyWaveFailUI.h"

#include "engine/core/GameObject.h"
#include "game/enemy_wave/EnemyWavesManager.h"

namespace game {

ENGINE_REGISTER_TYPE(EnemyWaveFailUI)

void EnemyWaveFailUI::Awake() {
    UIPopUp::Awake();
    if (engine::Button* button = continueButton.Get())
        SubscribeWhileAlive(button->onClick, [this] { OnClickContinue(); });
}

void EnemyWaveFailUI::Hide() {
    Root().SetActive(false);
}

void EnemyWaveFailUI::OnClickContinue() {
    // For a dead player this call asks for a scene reload instead of clearing enemies.
    if (EnemyWavesManager* waves = EnemyWavesManager::Instance()) waves->ContinueAfterFailOrDead();
    HidePopUp();
}

}  // namespace game
