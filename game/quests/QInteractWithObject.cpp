/*
 * Holds an object back until its quest starts, then polls whether it has been opened. The start
 * and the update share IsOpened, so an earlier opening and one made during the quest are judged by
 * the same rule.
 */
#include "game/quests/QInteractWithObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/world/physics/Collider.h"
#include "game/interactable/InteractableObject.h"
#include "game/quests/QuestWorld.h"

namespace game {

ENGINE_REGISTER_TYPE(QInteractWithObject)

void QInteractWithObject::Reflect(engine::TypeBuilder& t) {
    Quest::Reflect(t);
    t.Field("interactableObject", &QInteractWithObject::interactableObject);
}

// A missing object reads as not opened, so the quest keeps waiting instead of completing by
// mistake.
bool QInteractWithObject::IsOpened() const {
    const InteractableObject* object = interactableObject.Get();
    if (!object) return false;
    // The saved flag counts before the object has restored it (it may not
    // have had its first frame yet).
    return object->IsInteracted() ||
           (object->isJustOneTimeForAllGame && object->IsInteractedSave());
}

void QInteractWithObject::SetColliderEnabled(bool isEnabled) {
    if (InteractableObject* object = interactableObject.Get())
        if (auto* collider = object->GetGameObject().GetComponent<engine::Collider>())
            collider->SetEnabled(isEnabled);
}

void QInteractWithObject::Prepare() {
    Quest::Prepare();
    // Only the collider goes off here; whether the object is visible stays as the scene has it.
    SetColliderEnabled(false);
}

void QInteractWithObject::OnQuestStarted() {
    Quest::OnQuestStarted();
    InteractableObject* object = interactableObject.Get();
    if (!object) {
        engine::Log::Error("QInteractWithObject '" + GetGameObject().Name() +
                           "' has no interactableObject; it can never complete");
        return;
    }
    // This check must come before the activations below, or an object that is already opened would
    // be shown and made usable again.
    if (IsOpened()) {
        QuestWorld::Complete(*this);
        return;
    }
    SetColliderEnabled(true);
    object->GetGameObject().SetActive(true);
}

void QInteractWithObject::ManualUpdate() {
    Quest::ManualUpdate();
    if (IsOpened()) QuestWorld::Complete(*this);
}

}  // namespace game
