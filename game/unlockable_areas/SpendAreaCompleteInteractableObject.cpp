/*
 * Shuts off a spend area's own collider and board at start, then completes the area when this
 * object's interaction opens its result.
 */
#include "game/unlockable_areas/SpendAreaCompleteInteractableObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/world/physics/Collider.h"

namespace game {

ENGINE_REGISTER_TYPE(SpendAreaCompleteInteractableObject)

void SpendAreaCompleteInteractableObject::ManualStart() {
    InteractableObject::ManualStart();
    SpendArea* area = spendArea.Get();
    if (!area) {
        engine::Log::Error("SpendAreaCompleteInteractableObject '" + GetGameObject().Name() +
                           "' has no spendArea to complete");
        return;
    }
    if (auto* collider = area->GetGameObject().GetComponent<engine::Collider>())
        collider->SetEnabled(false);
    engine::Transform& t = area->GetTransform();
    // Hides the area's first child only, so the board has to stay first under the area.
    if (t.ChildCount() > 0) t.GetChild(0)->GetGameObject().SetActive(false);
}

void SpendAreaCompleteInteractableObject::OpenResult(bool) {
    InteractableObject::OpenResult(false);
    // A second opening leaves a completed area as it is, since the call returns early.
    if (SpendArea* area = spendArea.Get()) area->SetAsCompletedForcefully();
}

}  // namespace game
