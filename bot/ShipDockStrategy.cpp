#include "bot/ShipDockStrategy.h"

#include <limits>

#include "bot/PathSteering.h"
#include "bot/TriggerReach.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/ship/ShipDock.h"

namespace bot {

namespace {

// The nearest the hero is asked to stop to the dock's centre.
constexpr float kMinimumStop = 0.3f;
constexpr float kDockRadius = 0.5f;

}  // namespace

ShipDockStrategy::ShipDockStrategy(game::ShipDock& dock, bool isEnter)
    : _dock(&dock), _isEnter(isEnter) {}

game::ShipDock* ShipDockStrategy::NearestDock(const engine::Vector3& from, bool isEnter) {
    game::ShipDock* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (game::ShipDock* dock : engine::Runtime::Current().FindObjectsOfType<game::ShipDock>()) {
        if ((dock->AssignedShip() != nullptr) != isEnter) continue;
        const float distance = PathSteering::FlatDistance(from, dock->GetTransform().Position());
        if (distance < best) {
            best = distance;
            nearest = dock;
        }
    }
    return nearest;
}

BotAction ShipDockStrategy::NextAction(const BotView& view) {
    const game::ShipDock* dock = _dock.Get();
    if (!dock) return BotAction::Stand("finding no dock to board at");
    const engine::Vector3 at = dock->GetTransform().Position();
    const std::string name = "'" + dock->GetGameObject().Name() + "'";
    const float stop = TriggerReach::StopRadius(dock->GetGameObject(), kDockRadius, kMinimumStop);
    // Once inside, the hero stands: moving would neither fill nor arm the bar.
    if (!_isInside && PathSteering::FlatDistance(view.heroPosition, at) <= stop) _isInside = true;
    if (_isInside && PathSteering::FlatDistance(view.heroPosition, at) > stop * 2 + 1)
        _isInside = false;
    if (_isInside) return BotAction::Stand("standing at " + name + " until the bar fills");
    return BotAction::Walk(
        at, stop, (_isEnter ? "walking to " : "sailing to ") + name + " at " + PointText(at));
}

}  // namespace bot
