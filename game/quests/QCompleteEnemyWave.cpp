/*
 * Counts won waves by comparing the waves manager's session total with the total noted at the
 * start, and adds the progress the quest already had. The start launches a wave if none is
 * running; after that ManualUpdate only polls. Below TargetValue it reports the count, and from
 * there on it waits for a moment without a wave to complete the quest.
 */
#include "game/quests/QCompleteEnemyWave.h"

#include "game/enemy_wave/EnemyWavesManager.h"
#include "game/quests/QuestWorld.h"
#include "game/quests/QuestsManager.h"

namespace game {

ENGINE_REGISTER_TYPE(QCompleteEnemyWave)

void QCompleteEnemyWave::Reflect(engine::TypeBuilder& t) {
    Quest::Reflect(t);
    t.Field("showTheEnemyWaveWithCamera", &QCompleteEnemyWave::showTheEnemyWaveWithCamera);
}

void QCompleteEnemyWave::OnQuestStarted() {
    Quest::OnQuestStarted();
    _winsAtStart = -1;
    const QuestsManager* quests = QuestWorld::Manager();
    _progressAtStart = quests ? quests->CurrentProgression() : 0;
    EnemyWavesManager* waves = EnemyWavesManager::Instance();
    if (!waves) return;
    // Wins before this quest (earlier in the session) must not count.
    _winsAtStart = waves->CompletedWavesCountInCurrentSession();
    if (!waves->IsInWave()) waves->StartANewWave(kWaveStartDelay, showTheEnemyWaveWithCamera);
}

void QCompleteEnemyWave::ManualUpdate() {
    Quest::ManualUpdate();
    if (!QuestWorld::IsCurrent(*this)) return;
    EnemyWavesManager* waves = EnemyWavesManager::Instance();
    if (!waves) return;
    // A manager that appeared after the start counts wins from now on.
    if (_winsAtStart < 0) _winsAtStart = waves->CompletedWavesCountInCurrentSession();
    // With saved progress 1, 4 wins at the start and 6 now, this gives 1 + 6 - 4 = 3.
    const int won = _progressAtStart + waves->CompletedWavesCountInCurrentSession() - _winsAtStart;
    if (won < TargetValue) {
        QuestWorld::SetProgression(*this, won);
        return;
    }
    // When the target is reached during a running wave, nothing is reported and the progress keeps
    // its last value until that wave is over.
    if (!waves->IsInWave()) QuestWorld::Complete(*this);
}

}  // namespace game
