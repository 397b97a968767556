#pragma once
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/CanvasGroup.h"
#include "game/tools/MonoSingleton.h"

namespace game {

class EnemyWaveFailUI;
class EnemyWaveStatusUI;
class EnemyWaveSuccessUI;
class EnemyWaveTimerUI;
class PlayerDeadUI;

// Switches the wave screens for the wave manager: the countdown bar between
// waves, the enemy counter during one, and the success, failure and
// player-dead pop-ups after it. Hide and Show take all of them out of sight
// and back (the upgrade choice does so while it is open).
class EnemyWavesUIManager : public MonoSingleton<EnemyWavesUIManager> {
public:
    static constexpr float kPlayerDeadDelay = 0.75f;

    engine::Ref<engine::CanvasGroup> hideCanvasGroup;
    engine::Ref<EnemyWaveTimerUI> timerUI;
    engine::Ref<EnemyWaveStatusUI> statusUI;
    engine::Ref<EnemyWaveSuccessUI> successUI;
    engine::Ref<EnemyWaveFailUI> failUI;
    engine::Ref<PlayerDeadUI> playerDeadUI;

    static void Reflect(engine::TypeBuilder& t);

    void OnSetReadyToNextWave();
    void RefreshTimerUI(float timeLeftToNextWave, float waveTimer);
    void OnWaveStart();
    void RefreshWaveStatusUI(int count, int maxCount);
    void OnWaveCompleted(int enemyWaveNo, int defeatedEnemyCount, int injuredVillagerCount,
                         int collapsedBuildingCount, int prizeAmount);
    void OnWaveFailed();
    void OnPlayerDied();
    void Show();
    void Hide();
    bool IsHidden() const;

private:
    void HideSuccess();
    void HideFail();
    void HidePlayerDead();
    void HideStatus();
};

}  // namespace game
