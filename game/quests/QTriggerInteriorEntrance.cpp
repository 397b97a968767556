/*
 * Completes the quest when its target entrance reports being triggered, and can open the quest
 * inside an interior. Prepare places the quest object, OnQuestStarted subscribes and then shows
 * the interior, and OnEntranceTriggered completes.
 */
#include "game/quests/QTriggerInteriorEntrance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/interior/InteriorEntrance.h"
#include "game/interior/InteriorManager.h"
#include "game/interior/InteriorPlace.h"
#include "game/quests/QuestWorld.h"

namespace game {

ENGINE_REGISTER_TYPE(QTriggerInteriorEntrance)

void QTriggerInteriorEntrance::Reflect(engine::TypeBuilder& t) {
    Quest::Reflect(t);
    t.Field("beginningInteriorPlace", &QTriggerInteriorEntrance::beginningInteriorPlace)
        .Field("targetInteriorEntrance", &QTriggerInteriorEntrance::targetInteriorEntrance);
}

void QTriggerInteriorEntrance::Prepare() {
    Quest::Prepare();
    // Quest::LineRendererPoint falls back to the quest's own position, so moving the object aims
    // the guide line without setting lineRendererPoint.
    if (InteriorEntrance* entrance = targetInteriorEntrance.Get())
        GetGameObject().GetTransform().SetPosition(
            entrance->GetGameObject().GetTransform().Position());
}

void QTriggerInteriorEntrance::OnQuestStarted() {
    Quest::OnQuestStarted();
    InteriorEntrance* entrance = targetInteriorEntrance.Get();
    if (entrance) {
        SubToAnAction(entrance->OnTriggered, &QTriggerInteriorEntrance::OnEntranceTriggered);
    } else {
        // Only logged, with no return: the beginning interior is still shown below, and entrance
        // is null in that call.
        engine::Log::Error("QTriggerInteriorEntrance '" + GetGameObject().Name() +
                           "' has no targetInteriorEntrance; it can never complete");
    }
    InteriorPlace* place = beginningInteriorPlace.Get();
    if (!place) return;
    if (InteriorManager* interiors = InteriorManager::Instance()) {
        interiors->ShowTargetInterior(place, false, entrance);
    } else {
        engine::Log::Error("QTriggerInteriorEntrance '" + GetGameObject().Name() +
                           "': there is no interior manager to show its interior");
    }
}

void QTriggerInteriorEntrance::OnEntranceTriggered() {
    // A notification that arrives when another quest is current must not complete this one, so it
    // only drops the subscriptions.
    if (!QuestWorld::IsCurrent(*this)) {
        UnsubFromAllActions();
        return;
    }
    QuestWorld::Complete(*this);
}

}  // namespace game
