/*
 * Turns the time left before a wave into a fill, a pointer position and a text. Refresh computes
 * one progress value for both the fill and the pointer, so they agree; each part is optional and
 * skipped when unset.
 */
#include "game/enemy_wave/EnemyWaveTimerUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

ENGINE_REGISTER_TYPE(EnemyWaveTimerUI)

void EnemyWaveTimerUI::Reflect(engine::TypeBuilder& t) {
    t.Field("enemyWaveTimerBar", &EnemyWaveTimerUI::enemyWaveTimerBar)
        .Field("enemyWaveTimerFillImage", &EnemyWaveTimerUI::enemyWaveTimerFillImage)
        .Field("enemyWaveTimerText", &EnemyWaveTimerUI::enemyWaveTimerText)
        .Field("enemyWavePointer", &EnemyWaveTimerUI::enemyWavePointer)
        .Field("enemyWavePointerLeftPoint", &EnemyWaveTimerUI::enemyWavePointerLeftPoint)
        .Field("enemyWavePointerRightPoint", &EnemyWaveTimerUI::enemyWavePointerRightPoint);
}

std::string EnemyWaveTimerUI::TimeText(float timeLeft) {
    // A countdown that has run slightly below zero reads "0s", not a negative time.
    const float left = std::max(0.0f, timeLeft);
    const int minutes = static_cast<int>(std::floor(left / 60));
    // Only the rest after whole minutes is rounded up: 125.3 leaves 5.3, shown as 6.
    const int seconds = static_cast<int>(std::ceil(left - static_cast<float>(minutes) * 60));
    std::string text;
    if (minutes > 0) text = std::to_string(minutes) + "m ";
    return text + std::to_string(seconds) + "s";
}

float EnemyWaveTimerUI::Progress(float timeLeft, float waveTimer) {
    // Written as a negation so that NaN counts as invalid too; a zero length would otherwise
    // divide by zero. The bar is then full.
    if (!(waveTimer > 0)) return 1;
    // With 30 s left of 120 this gives 0.75. More time left than the timer's length is held at 0.
    return std::clamp((waveTimer - timeLeft) / waveTimer, 0.0f, 1.0f);
}

void EnemyWaveTimerUI::Show() {
    if (engine::GameObject* bar = enemyWaveTimerBar.Get()) bar->SetActive(true);
}

void EnemyWaveTimerUI::Hide() {
    if (engine::GameObject* bar = enemyWaveTimerBar.Get()) bar->SetActive(false);
}

bool EnemyWaveTimerUI::IsShown() const {
    const engine::GameObject* bar = enemyWaveTimerBar.Get();
    return bar && bar->IsActiveSelf();
}

void EnemyWaveTimerUI::Refresh(float timeLeft, float waveTimer) {
    const float progress = Progress(timeLeft, waveTimer);
    if (engine::Image* fill = enemyWaveTimerFillImage.Get()) fill->fillAmount = progress;
    engine::Transform* pointer = enemyWavePointer.Get();
    const engine::Transform* left = enemyWavePointerLeftPoint.Get();
    const engine::Transform* right = enemyWavePointerRightPoint.Get();
    // The pointer needs both ends; at progress 0.75 it stands three quarters of the way from left
    // to right.
    if (pointer && left && right)
        pointer->SetPosition(glm::mix(left->Position(), right->Position(), progress));
    if (engine::Text* text = enemyWaveTimerText.Get()) text->SetText(TimeText(timeLeft));
}

}  // namespace game
