#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "game/interactable/InteractableObject.h"

namespace game {

// A hold-to-interact object that fires an event when it opens, also when a
// saved opening is replayed at load (with showResultAgainAfterGameLoad).
// Content binds it by naming objects to switch on and off; code subscribes
// to onInteractedEvent.
class EventTriggerInteractableObject : public InteractableObject {
public:
    engine::Event<> onInteractedEvent;
    // Switched on, then off, when it opens.
    std::vector<engine::Ref<engine::GameObject>> activateTheseObjects;
    std::vector<engine::Ref<engine::GameObject>> deactivateTheseObjects;

    static void Reflect(engine::TypeBuilder& t) {
        InteractableObject::Reflect(t);
        t.Field("activateTheseObjects", &EventTriggerInteractableObject::activateTheseObjects)
            .Field("deactivateTheseObjects", &EventTriggerInteractableObject::deactivateTheseObjects);
    }

protected:
    void OpenResult(bool isRightNow) override;
};

}  // namespace game
