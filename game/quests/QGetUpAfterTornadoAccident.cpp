/*
 * Holds the player still in a pose for a set time while a ship sinks, then completes. The start
 * sets the countdown, ManualUpdate runs it down, and the end gives movement back and fades the
 * pose out. The _isWaiting flag ties these together: without it, updates neither lock the player
 * nor complete the quest.
 */
#include "game/quests/QGetUpAfterTornadoAccident.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/world/animation/Animator.h"
#include "engine/world/tween/TweenService.h"
#include "engine/world/tween/Tweens.h"
#include "game/player/Player.h"
#include "game/quests/QCompleteDialogue.h"
#include "game/quests/QuestWorld.h"

namespace game {

ENGINE_REGISTER_TYPE(QGetUpAfterTornadoAccident)

void QGetUpAfterTornadoAccident::Reflect(engine::TypeBuilder& t) {
    Quest::Reflect(t);
    t.Field("animationPoseStateName", &QGetUpAfterTornadoAccident::animationPoseStateName)
        .Field("shipTransform", &QGetUpAfterTornadoAccident::shipTransform)
        .Field("waitDuration", &QGetUpAfterTornadoAccident::waitDuration);
}

void QGetUpAfterTornadoAccident::OnQuestStarted() {
    Quest::OnQuestStarted();
    if (engine::Animator* animator = QuestWorld::PlayerAnimator();
        animator && !animationPoseStateName.empty())
        animator->CrossFadeInFixedTime(animationPoseStateName, kPoseInSeconds,
                                       QCompleteDialogue::kPoseLayer);
    SinkShip();
    _waitTimeLeft = waitDuration;
    _isWaiting = true;
    SetPlayerCanMove(false);
}

// The sinking starts halfway through the wait: with waitDuration 4 it begins after 2 seconds. Its
// length is a constant of its own, so it can outlast the quest.
void QGetUpAfterTornadoAccident::SinkShip() {
    engine::Transform* ship = shipTransform.Get();
    if (!ship) return;
    engine::TweenService::Current().Kill(&ship->GetGameObject());
    // The callback keeps a Ref instead of the raw pointer, because the ship may be gone by the
    // time the tween ends.
    engine::Ref<engine::Transform> target(ship);
    engine::Tweens::MoveY(*ship, ship->Position().y - kSinkDepth, kSinkSeconds)
        .SetEase(engine::Ease::InSine)
        .SetDelay(waitDuration * 0.5f)
        .OnComplete([target] {
            if (engine::Transform* sunk = target.Get())
                engine::Runtime::Current().Destroy(&sunk->GetGameObject());
        });
}

void QGetUpAfterTornadoAccident::ManualUpdate() {
    Quest::ManualUpdate();
    // A quest restarted complete (its saved progress at the target) never began waiting.
    if (!_isWaiting) return;
    // Repeated at each update, so movement allowed by other code during the wait is locked again.
    SetPlayerCanMove(false);
    _waitTimeLeft -= engine::Time::DeltaTime();
    // With 0.01 seconds left and a frame of 0.02, the value falls to -0.01 and the quest completes
    // in this update; exactly zero completes it too.
    if (_waitTimeLeft > 0) return;
    _isWaiting = false;
    QuestWorld::Complete(*this);
}

void QGetUpAfterTornadoAccident::OnQuestEnded() {
    Quest::OnQuestEnded();
    // Told to end while not current, a quest only drops its subscriptions.
    if (!IsCurrentQuest()) return;
    // Needed for an end that comes before the time is up, as a further update would otherwise lock
    // the player again.
    _isWaiting = false;
    SetPlayerCanMove(true);
    if (engine::Animator* animator = QuestWorld::PlayerAnimator();
        animator && !animationPoseStateName.empty())
        animator->CrossFadeInFixedTime(QCompleteDialogue::kNoPoseState,
                                       QCompleteDialogue::kPoseOutSeconds,
                                       QCompleteDialogue::kPoseLayer);
}

// The ship is only switched off, with no tween and no Destroy, so its reference still resolves
// afterwards.
void QGetUpAfterTornadoAccident::ApplyResultsAfterGameLoad() {
    Quest::ApplyResultsAfterGameLoad();
    // The wreck sank in an earlier run.
    if (engine::Transform* ship = shipTransform.Get()) ship->GetGameObject().SetActive(false);
}

void QGetUpAfterTornadoAccident::SetPlayerCanMove(bool isCanMove) const {
    if (Player* player = QuestWorld::GetPlayer()) player->SetIsCanMove(isCanMove);
}

}  // namespace game
