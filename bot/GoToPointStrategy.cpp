/*
 * Walks the hero to a fixed point, judging arrival afresh on each call and on the ground plane, so
 * a difference in height never holds it up.
 */
#include "bot/GoToPointStrategy.h"

#include "bot/PathSteering.h"

namespace bot {

GoToPointStrategy::GoToPointStrategy(const engine::Vector3& point, float radius, std::string name)
    : _point(point), _radius(radius), _name(std::move(name)) {}

BotAction GoToPointStrategy::NextAction(const BotView& view) {
    const std::string what = "walking to " + _name + " at " + PointText(_point);
    if (PathSteering::FlatDistance(view.heroPosition, _point) <= _radius)
        return BotAction::Done(what);
    return BotAction::Walk(_point, _radius, what);
}

}  // namespace bot
