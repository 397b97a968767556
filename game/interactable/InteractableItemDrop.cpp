/*
 * Makes a separate object jump out when the interactable opens. ManualStart only checks the set-up
 * and logs problems. OpenResult lets the base hide this object, then runs a growth tween and a
 * jump tween on the drop side by side, with the drop's collider off until the jump completes.
 */
#include "game/interactable/InteractableItemDrop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/world/physics/Collider.h"
#include "engine/world/tween/Ease.h"
#include "engine/world/tween/TweenService.h"
#include "engine/world/tween/Tweens.h"

namespace game {

ENGINE_REGISTER_TYPE(InteractableItemDrop)

void InteractableItemDrop::ManualStart() {
    const std::string owner = "InteractableItemDrop '" + GetGameObject().Name() + "'";
    if (!drop) engine::Log::Warning(owner + " has no drop");
    if (drop && !dropPoint) engine::Log::Warning(owner + " has no dropPoint; the drop appears where it is");
    // A drop inside this object would vanish with it when it opens.
    for (const engine::Transform* t = drop.Get(); t; t = t->Parent())
        if (t == &GetTransform()) {
            engine::Log::Error(owner + ": the drop must not be inside the object itself");
            break;
        }
}

void InteractableItemDrop::OpenResult(bool isRightNow) {
    InteractableObject::OpenResult(isRightNow);
    engine::Transform* item = drop.Get();
    // A replay at load stops here and leaves the drop in whatever state it already has.
    if (!isRightNow || !item) return;
    engine::Ref<engine::Collider> collider(item->GetGameObject().GetComponent<engine::Collider>());
    if (collider) collider->SetEnabled(false);
    engine::TweenService::Current().Kill(item);
    // Read once only: a reopening during the growth would take a partial scale, say 0.4, as the
    // full one, and the drop would stay that small.
    if (!_isDropFullScaleKnown) {
        _dropFullScale = item->LocalScale();
        _isDropFullScaleKnown = true;
    }
    item->GetGameObject().SetActive(true);
    item->SetLocalScale(engine::Vector3(0));
    engine::Tweens::Scale(*item, _dropFullScale, kAppearDuration).SetEase(engine::Ease::OutBack);
    const engine::Vector3 landing = dropPoint ? dropPoint->Position() : item->Position();
    engine::Tweens::Jump(*item, landing, kJumpPower, 1, kJumpDuration).OnComplete([collider] {
        if (engine::Collider* c = collider.Get()) c->SetEnabled(true);
    });
}

}  // namespace game
