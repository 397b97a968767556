#pragma once
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/interactable/InteractableObject.h"
#include "game/unlockable_areas/SpendArea.h"

namespace game {

// A hold-to-interact object that completes a spend area without payment:
// walking into the area pays nothing (its collider is off and its board
// hidden), and holding here finishes it, so the area's owner is told as if
// it had been paid.
class SpendAreaCompleteInteractableObject : public InteractableObject {
public:
    engine::Ref<SpendArea> spendArea;

    SpendAreaCompleteInteractableObject() {
        initializeAutomaticallyAtStart = true;
        isCanInteractWhileMoving = true;
        interactTriggerDuration = 1;
    }

    static void Reflect(engine::TypeBuilder& t) {
        InteractableObject::Reflect(t);
        t.Field("spendArea", &SpendAreaCompleteInteractableObject::spendArea);
    }

protected:
    void ManualStart() override;
    void OpenResult(bool isRightNow) override;
};

}  // namespace game
