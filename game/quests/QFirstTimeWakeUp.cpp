#include "game/quests/QFirstTimeWakeUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/world/animation/Animator.h"
#include "game/dialogues/DialogueTrigger.h"
#include "game/interior/InteriorEntrance.h"
#include "game/interior/InteriorManager.h"
#include "game/interior/InteriorPlace.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/UIManager.h"
#include "game/player/Player.h"
#include "game/quests/QuestWorld.h"
#include "game/ui/UIOverlay.h"

namespace game {

ENGINE_REGISTER_TYPE(QFirstTimeWakeUp)

void QFirstTimeWakeUp::Reflect(engine::TypeBuilder& t) {
    Quest::Reflect(t);
    t.Field("beginningInteriorPlace", &QFirstTimeWakeUp::beginningInteriorPlace)
        .Field("bedSleepPoint", &QFirstTimeWakeUp::bedSleepPoint)
        .Field("bedWakeUpPoint", &QFirstTimeWakeUp::bedWakeUpPoint)
        .Field("dialogueTrigger", &QFirstTimeWakeUp::dialogueTrigger);
}

void QFirstTimeWakeUp::OnQuestStarted() {
    Quest::OnQuestStarted();
    if (InteriorPlace* place = beginningInteriorPlace.Get()) {
        if (InteriorManager* interiors = InteriorManager::Instance()) {
            interiors->ShowTargetInterior(place, false, nullptr);
        } else {
            engine::Log::Error("QFirstTimeWakeUp '" + GetGameObject().Name() +
                               "': there is no interior manager to show its interior");
        }
    }
    Player* player = QuestWorld::GetPlayer();
    if (player && bedSleepPoint) {
        player->SetPositionAndRotation(bedSleepPoint.Get());
        ReleaseTheWaysOut();
    }
    if (engine::Animator* animator = QuestWorld::PlayerAnimator())
        animator->SetBool(kSleepingBool, true);
    if (GameManager* game = GameManager::Instance())
        if (AudioManager* audio = game->audioManager.Get()) audio->PlayDoorKnock();
    DialogueTrigger* trigger = dialogueTrigger.Get();
    if (!trigger) {
        engine::Log::Error("QFirstTimeWakeUp '" + GetGameObject().Name() +
                           "' has no dialogueTrigger; it can never complete");
        return;
    }
    SubToAnAction(trigger->OnEnded, &QFirstTimeWakeUp::OnDialogueEnded);
    trigger->Trigger();
}

void QFirstTimeWakeUp::OnQuestEnded() {
    Quest::OnQuestEnded();
    // Told to end while not current, a quest only drops its subscriptions.
    if (!IsCurrentQuest()) return;
    UIManager* ui = UIManager::Instance();
    UIOverlay* overlay = ui ? ui->overlay.Get() : nullptr;
    if (!overlay) {
        WakeUp();
        return;
    }
    engine::Ref<QFirstTimeWakeUp> self(this);
    overlay->ShowBlackoutEffect(
        [self] {
            if (QFirstTimeWakeUp* quest = self.Get()) quest->WakeUp();
        },
        kBlackoutFadeOutDelay, true, "");
}

void QFirstTimeWakeUp::WakeUp() {
    // A quest found complete at load never put the hero to bed: its room is
    // shown first, or the wake-up point would stand over nothing.
    InteriorPlace* place = beginningInteriorPlace.Get();
    InteriorManager* interiors = InteriorManager::Instance();
    const bool isShownNow = place && interiors && interiors->CurrentInteriorPlace() != place;
    if (isShownNow) interiors->ShowTargetInterior(place, false, nullptr);
    Player* player = QuestWorld::GetPlayer();
    if (player && bedWakeUpPoint) player->SetPositionAndRotation(bedWakeUpPoint.Get());
    if (isShownNow) ReleaseTheWaysOut();
    if (engine::Animator* animator = QuestWorld::PlayerAnimator())
        animator->SetBool(kSleepingBool, false);
}

void QFirstTimeWakeUp::ReleaseTheWaysOut() {
    // The interior put the hero on its way out first, and the move into the
    // room came before any physics step saw them there or leave: the way out
    // must count the hero's first walk onto it.
    if (InteriorPlace* place = beginningInteriorPlace.Get())
        for (InteriorEntrance* way :
             place->GetGameObject().GetComponentsInChildren<InteriorEntrance>(true))
            way->PlayerMovedAway();
}

void QFirstTimeWakeUp::OnDialogueEnded() {
    if (!QuestWorld::IsCurrent(*this)) {
        UnsubFromAllActions();
        return;
    }
    QuestWorld::Complete(*this);
}

}  // namespace game
