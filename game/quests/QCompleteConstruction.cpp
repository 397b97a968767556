/*
 * Completes by one of two routes: the construction's event when it is finished in play, or a
 * single delayed look when it was finished before. Prepare hides the spend area and the start
 * shows it, so Prepare has to come first. Ending the quest stops a look that is still pending,
 * which keeps it from completing the quest afterwards.
 */
#include "game/quests/QCompleteConstruction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/building/Construction.h"
#include "game/quests/QuestWorld.h"
#include "game/unlockable_areas/SpendArea.h"

namespace game {

ENGINE_REGISTER_TYPE(QCompleteConstruction)

void QCompleteConstruction::Reflect(engine::TypeBuilder& t) {
    Quest::Reflect(t);
    t.Field("construction", &QCompleteConstruction::construction)
        .Field("spendArea", &QCompleteConstruction::spendArea);
}

void QCompleteConstruction::Prepare() {
    Quest::Prepare();
    if (SpendArea* area = spendArea.Get()) area->GetGameObject().SetActive(false);
}

void QCompleteConstruction::OnQuestStarted() {
    Quest::OnQuestStarted();
    Construction* target = construction.Get();
    if (!target) {
        engine::Log::Error("QCompleteConstruction '" + GetGameObject().Name() +
                           "' has no construction; it can never complete");
        return;
    }
    // Subscribed before the spend area is switched on, so a completion that follows from showing
    // it is not missed.
    SubToAnAction(target->OnCompleted, &QCompleteConstruction::OnConstructionCompleted);
    if (SpendArea* area = spendArea.Get()) area->GetGameObject().SetActive(true);
    // A repeated start replaces the pending check, so two never run side by side.
    StopSequence(_check);
    _check = StartSequence(CheckAlreadyCompleted());
}

void QCompleteConstruction::OnQuestEnded() {
    Quest::OnQuestEnded();
    StopSequence(_check);
}

void QCompleteConstruction::OnConstructionCompleted(bool isJustNow) {
    if (!QuestWorld::IsCurrent(*this)) {
        UnsubFromAllActions();
        return;
    }
    // A completion replayed from the save is caught by the check after the start.
    if (isJustNow) QuestWorld::Complete(*this);
}

// Looks only once, a frame and 0.1 s after the start; a construction still unfinished then is left
// to the event.
engine::Sequence QCompleteConstruction::CheckAlreadyCompleted() {
    co_await engine::NextFrame{};
    co_await engine::WaitSeconds{kAlreadyCompletedCheckSeconds};
    if (Construction* target = construction.Get(); target && target->IsCompleted())
        QuestWorld::Complete(*this);
}

}  // namespace game
