/*
 * Switches the listed objects and raises the event after the base class has opened the object.
 */
#include "game/interactable/EventTriggerInteractableObject.h"
#include "engine/core/GameObject.h"

namespace game {

ENGINE_REGISTER_TYPE(EventTriggerInteractableObject)

void EventTriggerInteractableObject::OpenResult(bool isRightNow) {
    InteractableObject::OpenResult(isRightNow);
    for (auto& object : activateTheseObjects)
        if (object) object->SetActive(true);
    // Runs second, so an object in both lists ends up off.
    for (auto& object : deactivateTheseObjects)
        if (object) object->SetActive(false);
    onInteractedEvent.Raise();
}

}  // namespace game
