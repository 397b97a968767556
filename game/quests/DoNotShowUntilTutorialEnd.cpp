/*
 * Start launches a sequence that waits for the quest manager, then decides once whether to hide
 * the object and subscribe to the tutorial's end. An object switched off during that wait loses
 * its sequence, so OnEnable begins the check again. After the check, OnEnable asks the manager
 * directly and hides the object while the tutorial lasts.
 */
#include "game/quests/DoNotShowUntilTutorialEnd.h"

#include "engine/core/GameObject.h"
#include "game/quests/QuestsManager.h"

namespace game {

ENGINE_REGISTER_TYPE(DoNotShowUntilTutorialEnd)

void DoNotShowUntilTutorialEnd::Start() {
    _isCheckBegun = true;
    _startCheck = StartSequence(StartCheck());
}

engine::Sequence DoNotShowUntilTutorialEnd::StartCheck() {
    co_await engine::NextFrame{};
    co_await engine::WaitUntil{[] {
        const QuestsManager* quests = QuestsManager::Instance();
        return quests && quests->IsReady();
    }};
    co_await engine::EndOfFrame{};
    // Set before the object is hidden below, so a later OnEnable asks the manager directly and
    // does not start a second sequence.
    _isStarted = true;
    QuestsManager* quests = QuestsManager::Instance();
    if (!quests || quests->IsTutorialCompleted()) co_return;
    _event = &quests->OnTutorialCompleted;
    // The raw event pointer cannot tell whether its event still exists; this weak lifetime lets
    // Unsubscribe skip one that is gone.
    _eventLifetime = _event->Lifetime();
    _subscription = _event->Subscribe([this] { OnTutorialCompleted(); });
    _isSubscribed = true;
    GetGameObject().SetActive(false);
}

void DoNotShowUntilTutorialEnd::OnEnable() {
    if (!_isStarted) {
        // Switched off while its check waited (which stopped the check): look again.
        if (_isCheckBegun && !_startCheck.IsRunning()) _startCheck = StartSequence(StartCheck());
        return;
    }
    const QuestsManager* quests = QuestsManager::Instance();
    if (quests && !quests->IsTutorialCompleted()) GetGameObject().SetActive(false);
}

void DoNotShowUntilTutorialEnd::OnTutorialCompleted() {
    Unsubscribe();
    // Switching on runs OnEnable, which hides the object again unless the manager already reports
    // the tutorial as completed.
    GetGameObject().SetActive(true);
}

void DoNotShowUntilTutorialEnd::Unsubscribe() {
    if (_isSubscribed && !_eventLifetime.expired()) _event->Unsubscribe(_subscription);
    _isSubscribed = false;
    _event = nullptr;
}

void DoNotShowUntilTutorialEnd::OnDestroy() {
    Unsubscribe();
}

}  // namespace game
