/*
 * Shows, hides and fills the wave's enemy counter by switching its own game object.
 */
#include "game/enemy_wave/EnemyWaveStatusUI.h"

#include <string>

#include "engine/core/GameObject.h"

namespace game {

ENGINE_REGISTER_TYPE(EnemyWaveStatusUI)

void EnemyWaveStatusUI::Show() {
    GetGameObject().SetActive(true);
}

void EnemyWaveStatusUI::Hide() {
    GetGameObject().SetActive(false);
}

bool EnemyWaveStatusUI::IsShown() const {
    return GetGameObject().IsActiveSelf();
}

// With 7 of 12 left the text is just "7".
void EnemyWaveStatusUI::Refresh(int current, int) {
    if (engine::Text* text = enemyCounterText.Get()) text->SetText(std::to_string(current));
}

}  // namespace game
