#include "game/quests/QSkipToNextLevel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/managers/DataManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/LevelManager.h"
#include "game/managers/UIManager.h"
#include "game/quests/QuestWorld.h"
#include "game/quests/QuestsManager.h"
#include "game/ui/UIOverlay.h"

namespace game {

ENGINE_REGISTER_TYPE(QSkipToNextLevel)

void QSkipToNextLevel::Reflect(engine::TypeBuilder& t) {
    Quest::Reflect(t);
    t.Field("fadeOutDelay", &QSkipToNextLevel::fadeOutDelay)
        .Field("fadeOutString", &QSkipToNextLevel::fadeOutString);
}

int QSkipToNextLevel::LoadedLevelIndex() {
    if (GameManager* game = GameManager::Instance())
        if (LevelManager* levels = game->levelManager.Get();
            levels && levels->LoadedLevelIndex() >= 0)
            return levels->LoadedLevelIndex();
    // No level was loaded through the level manager (a scene with its level
    // placed in it): nothing has moved the saved index on yet in this run.
    return DataManager::CurrentLevelIndex();
}

void QSkipToNextLevel::SaveNextLevelIndex() {
    DataManager::SetCurrentLevelIndex(LoadedLevelIndex() + 1);
}

void QSkipToNextLevel::OnQuestStarted() {
    Quest::OnQuestStarted();
    QuestWorld::Complete(*this);
}

void QSkipToNextLevel::OnQuestEnded() {
    Quest::OnQuestEnded();
    // Told to end while not current, a quest only drops its subscriptions.
    if (!IsCurrentQuest()) return;
    DataManager::SetBlackoutFadeOutDelay(fadeOutDelay);
    DataManager::SetBlackoutString(fadeOutString);
    UIManager* ui = UIManager::Instance();
    UIOverlay* overlay = ui ? ui->overlay.Get() : nullptr;
    engine::Ref<QSkipToNextLevel> self(this);
    auto reload = [self] {
        if (QSkipToNextLevel* quest = self.Get()) {
            quest->StopSequence(quest->_reload);
            quest->_reload = quest->StartSequence(quest->ReloadOnceMovedOn());
        }
    };
    if (overlay) {
        overlay->ShowBlackoutEffect(reload, fadeOutDelay, false, fadeOutString);
    } else {
        reload();
    }
}

engine::Sequence QSkipToNextLevel::ReloadOnceMovedOn() {
    // The chain position is saved at the continuation: reloading before it
    // would meet this quest again in the next level.
    co_await engine::WaitUntil{[this] {
        QuestsManager* manager = QuestWorld::Manager();
        return !manager || manager->IsTargetQuestCompleted(this);
    }};
    LevelManager::ReloadScene();
}

}  // namespace game
