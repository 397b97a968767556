#pragma once
#include "engine/core/Ref.h"
#include "engine/core/GameObjectFwd.h"
#include "game/interactable/InteractableObject.h"

namespace game {

// A hold-to-interact object that lets something jump out when it opens: the
// drop (an object outside this one's hierarchy, usually hidden) grows from
// nothing while it jumps to the drop point; its collider is off during the
// jump, so it cannot be picked up in the air.
class InteractableItemDrop : public InteractableObject {
public:
    static constexpr float kAppearDuration = 0.5f;
    static constexpr float kJumpPower = 4;
    static constexpr float kJumpDuration = 0.5f;

    engine::Ref<engine::Transform> drop;
    engine::Ref<engine::Transform> dropPoint;

    static void Reflect(engine::TypeBuilder& t) {
        InteractableObject::Reflect(t);
        t.Field("drop", &InteractableItemDrop::drop).Field("dropPoint", &InteractableItemDrop::dropPoint);
    }

protected:
    void ManualStart() override;
    void OpenResult(bool isRightNow) override;

private:
    // The drop's own scale before its first jump, which it grows back to.
    engine::Vector3 _dropFullScale{1, 1, 1};
    bool _isDropFullScaleKnown = false;
};

}  // namespace game
