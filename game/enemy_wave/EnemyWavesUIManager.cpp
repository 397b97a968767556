/*
 * Turns wave events into the screens on show: each handler opens the screen of its phase and
 * closes screens of other phases that could still be open. No phase is stored here, so the order
 * of the calls alone decides what the player sees. The timer goes away in OnWaveStart and returns
 * in OnSetReadyToNextWave, so the handlers that end a wave leave it alone. Hide and Show work
 * apart from this, on one canvas group, and do not open or close a screen. An empty screen
 * reference is skipped.
 */
#include "game/enemy_wave/EnemyWavesUIManager.h"

#include "engine/core/GameObject.h"
#include "game/enemy_wave/EnemyWaveFailUI.h"
#include "game/enemy_wave/EnemyWaveStatusUI.h"
#include "game/enemy_wave/EnemyWaveSuccessUI.h"
#include "game/enemy_wave/EnemyWaveTimerUI.h"
#include "game/enemy_wave/EnemyWavesManager.h"
#include "game/enemy_wave/PlayerDeadUI.h"
#include "game/quests/QuestUI.h"
#include "game/quests/QuestsManager.h"

namespace game {

ENGINE_REGISTER_TYPE(EnemyWavesUIManager)

void EnemyWavesUIManager::Reflect(engine::TypeBuilder& t) {
    t.Field("hideCanvasGroup", &EnemyWavesUIManager::hideCanvasGroup)
        .Field("timerUI", &EnemyWavesUIManager::timerUI)
        .Field("statusUI", &EnemyWavesUIManager::statusUI)
        .Field("successUI", &EnemyWavesUIManager::successUI)
        .Field("failUI", &EnemyWavesUIManager::failUI)
        .Field("playerDeadUI", &EnemyWavesUIManager::playerDeadUI);
}

void EnemyWavesUIManager::HideSuccess() {
    if (EnemyWaveSuccessUI* ui = successUI.Get()) ui->Hide();
}
void EnemyWavesUIManager::HideFail() {
    if (EnemyWaveFailUI* ui = failUI.Get()) ui->Hide();
}
void EnemyWavesUIManager::HidePlayerDead() {
    if (PlayerDeadUI* ui = playerDeadUI.Get()) ui->Hide();
}
void EnemyWavesUIManager::HideStatus() {
    if (EnemyWaveStatusUI* ui = statusUI.Get()) ui->Hide();
}

void EnemyWavesUIManager::OnSetReadyToNextWave() {
    if (EnemyWaveTimerUI* ui = timerUI.Get()) ui->Show();
    HideStatus();
    HideFail();
}

void EnemyWavesUIManager::RefreshTimerUI(float timeLeftToNextWave, float waveTimer) {
    EnemyWavesManager* waves = EnemyWavesManager::Instance();
    // While the player cannot be attacked the bar keeps its last reading; without a manager to
    // ask, it is refreshed anyway.
    if (waves && !waves->IsPlayerAvailableToWave()) return;
    if (EnemyWaveTimerUI* ui = timerUI.Get()) ui->Refresh(timeLeftToNextWave, waveTimer);
}

void EnemyWavesUIManager::OnWaveStart() {
    if (EnemyWaveStatusUI* ui = statusUI.Get()) ui->Show();
    if (EnemyWaveTimerUI* ui = timerUI.Get()) ui->Hide();
    // The quest panel makes room for the wave, unless the wave is the quest.
    QuestsManager* quests = QuestsManager::Instance();
    EnemyWavesManager* waves = EnemyWavesManager::Instance();
    if (quests && quests->UI()) {
        // With no first-wave quest set this is false and the panel hides; the null check keeps a
        // missing current quest from matching a missing first-wave quest.
        const bool isWaveTheQuest =
            waves && waves->FirstWaveQuest() && quests->CurrentQuest() == waves->FirstWaveQuest();
        if (!isWaveTheQuest) quests->UI()->Hide();
    }
}

void EnemyWavesUIManager::RefreshWaveStatusUI(int count, int maxCount) {
    if (EnemyWaveStatusUI* ui = statusUI.Get()) ui->Refresh(count, maxCount);
}

void EnemyWavesUIManager::OnWaveCompleted(int enemyWaveNo, int defeatedEnemyCount,
                                          int injuredVillagerCount, int collapsedBuildingCount,
                                          int prizeAmount) {
    if (EnemyWaveSuccessUI* ui = successUI.Get())
        ui->Show(enemyWaveNo, defeatedEnemyCount, injuredVillagerCount, collapsedBuildingCount,
                 prizeAmount);
    HideFail();
    HidePlayerDead();
    HideStatus();
}

// Of OnWaveCompleted, OnWaveFailed and OnPlayerDied the last one called wins, since each hides the
// pop-ups of the other two.
void EnemyWavesUIManager::OnWaveFailed() {
    if (EnemyWaveFailUI* ui = failUI.Get()) ui->Show();
    HideSuccess();
    HidePlayerDead();
    HideStatus();
}

void EnemyWavesUIManager::OnPlayerDied() {
    if (PlayerDeadUI* ui = playerDeadUI.Get()) ui->Show();
    HideFail();
    HideSuccess();
    HideStatus();
}

void EnemyWavesUIManager::Show() {
    if (engine::CanvasGroup* group = hideCanvasGroup.Get()) {
        group->alpha = 1;
        group->interactable = true;
        group->blocksRaycasts = true;
    }
}

void EnemyWavesUIManager::Hide() {
    if (engine::CanvasGroup* group = hideCanvasGroup.Get()) {
        // Alpha alone would leave invisible buttons catching clicks, so input is switched off with
        // it.
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
}

bool EnemyWavesUIManager::IsHidden() const {
    const engine::CanvasGroup* group = hideCanvasGroup.Get();
    // Without a group Hide has no effect, so the answer is false even after it.
    return group && group->alpha <= 0;
}

}  // namespace game
