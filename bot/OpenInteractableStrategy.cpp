/*
 * Brings the hero into an object's trigger and keeps it standing there until the object reports
 * itself interacted. The object is looked up anew on each call, and one that is gone counts as
 * done, so the bot does not wait for it forever.
 */
#include "bot/OpenInteractableStrategy.h"

#include "bot/PathSteering.h"
#include "bot/TriggerReach.h"
#include "engine/core/GameObject.h"
#include "game/interactable/InteractableObject.h"

namespace bot {

OpenInteractableStrategy::OpenInteractableStrategy(game::InteractableObject& target)
    : _target(&target) {}

BotAction OpenInteractableStrategy::NextAction(const BotView& view) {
    game::InteractableObject* target = _target.Get();
    if (!target) return BotAction::Done("opening an object that is gone");
    const engine::Vector3 at = target->GetTransform().Position();
    const std::string what = "opening '" + target->GetGameObject().Name() + "' at " + PointText(at);
    if (target->IsInteracted()) return BotAction::Done(what);
    const float distance = PathSteering::FlatDistance(view.heroPosition, at);
    // Well inside the trigger counts as there: the object's own body may
    // keep the hero from its centre.
    const engine::GameObject& object = target->GetGameObject();
    if (distance <= TriggerReach::StopRadius(object, kStandRadius, kStandRadius) ||
        (view.isWalkBlocked && distance <= TriggerReach::Radius(object, kStandRadius)))
        return BotAction::Stand(what);
    // The walk aims to within 0.2 of the centre (0.4 * 0.5), which carries the hero on until the
    // test above stops it.
    return BotAction::Walk(at, kStandRadius * 0.5f, what);
}

}  // namespace bot
