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
// Standing this long in a dock that is not armed: step out and in again.
constexpr float kUnarmedSeconds = 1.0f;
constexpr float kStepOutDistance = 1.0f;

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
    const float distance = PathSteering::FlatDistance(view.heroPosition, at);
    if (_isLeaving) {
        // Out far enough to come in again, moving, which arms the dock.
        if (distance < stop + kStepOutDistance)
            return BotAction::Walk(_outside, 0.3f, "stepping out of " + name + " to come in again");
        _isLeaving = false;
    }
    // Once inside, the hero stands: moving would neither fill nor arm the bar.
    if (!_isInside && distance <= stop) {
        _isInside = true;
        _unarmedSeconds = 0;
    }
    if (_isInside && distance > stop * 2 + 1) _isInside = false;
    if (_isInside) {
        // Put down inside (a relaunch) or stopped just short of moving in:
        // the dock was never armed, so the bar will not fill.
        _unarmedSeconds = dock->IsReadyToInteract() ? 0 : _unarmedSeconds + view.deltaSeconds;
        if (_unarmedSeconds > kUnarmedSeconds) {
            _isInside = false;
            _isLeaving = true;
            const engine::Vector3 away = view.heroPosition - at;
            const engine::Vector3 flat(away.x, 0, away.z);
            const engine::Vector3 way =
                glm::length(flat) > 0.01f ? glm::normalize(flat) : engine::Vector3(1, 0, 0);
            _outside = at + way * (stop + kStepOutDistance + 0.5f);
            return BotAction::Walk(_outside, 0.3f, "stepping out of " + name + " to come in again");
        }
        return BotAction::Stand("standing at " + name + " until the bar fills");
    }
    return BotAction::Walk(
        at, stop, (_isEnter ? "walking to " : "sailing to ") + name + " at " + PointText(at));
}

}  // namespace bot
