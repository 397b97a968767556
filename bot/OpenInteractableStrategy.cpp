#include "bot/OpenInteractableStrategy.h"

#include <algorithm>

#include "bot/PathSteering.h"
#include "engine/core/GameObject.h"
#include "engine/world/physics/BoxCollider.h"
#include "engine/world/physics/SphereCollider.h"
#include "game/interactable/InteractableObject.h"

namespace bot {

float OpenInteractableStrategy::ReachRadius(const game::InteractableObject& target) {
    // Its centre inside the trigger: the hero's capsule is then well in.
    float reach = kStandRadius;
    std::vector<engine::Collider*> colliders;
    target.GetGameObject().GetComponents<engine::Collider>(colliders);
    for (const engine::Collider* c : colliders) {
        if (!c->isTrigger || !c->IsActiveAndEnabled()) continue;
        if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(c))
            reach = std::max(reach, sphere->radius);
        else if (const auto* box = dynamic_cast<const engine::BoxCollider*>(c))
            reach = std::max(reach, 0.5f * std::min(box->size.x, box->size.z));
    }
    return reach;
}

OpenInteractableStrategy::OpenInteractableStrategy(game::InteractableObject& target)
    : _target(&target) {}

BotAction OpenInteractableStrategy::NextAction(const BotView& view) {
    game::InteractableObject* target = _target.Get();
    if (!target) return BotAction::Done("opening an object that is gone");
    const engine::Vector3 at = target->GetTransform().Position();
    const std::string what = "opening '" + target->GetGameObject().Name() + "' at " + PointText(at);
    if (target->IsInteracted()) return BotAction::Done(what);
    const float distance = PathSteering::FlatDistance(view.heroPosition, at);
    const float reach = ReachRadius(*target);
    // Well inside the trigger counts as there: the object's own body may
    // keep the hero from its centre.
    if (distance <= std::max(kStandRadius, reach * 0.7f) ||
        (view.isWalkBlocked && distance <= reach))
        return BotAction::Stand(what);
    return BotAction::Walk(at, kStandRadius * 0.5f, what);
}

}  // namespace bot
