/*
 * Wraps another strategy and takes over only while water separates the hero from the goal. On each
 * call NextAction chooses between the inner strategy, Board on a shore without a way, and Sail
 * while the hero is in a ship. Board and Sail share _dock, and _isDockBoarding tells which of them
 * made it, so each replaces a dock left by the other. The answer about the way on the ground is
 * kept between checks, because it is only looked for at intervals.
 */
#include "bot/CrossWaterStrategy.h"

#include <limits>

#include "bot/PathSteering.h"
#include "bot/ShipDockStrategy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/world/navigation/Navigation.h"
#include "game/interior/InteriorManager.h"
#include "game/ship/ShipDock.h"

namespace bot {

namespace {

bool IsInInterior() {
    const game::InteriorManager* interiors = game::InteriorManager::Instance();
    return interiors && interiors->CurrentInteriorPlace();
}

// A ship comes this near a dock it can land at.
constexpr float kDockWaterReach = 1.2f;

// Looks for a point of the water mesh within reach of the dock; a dock too far from water that
// ships can sail is no place to land.
bool IsReachableByShip(const game::ShipDock& dock) {
    engine::NavMeshHit hit;
    return engine::Navigation::SamplePosition(engine::NavMeshKind::Water,
                                              dock.GetTransform().Position(), hit, kDockWaterReach,
                                              engine::Navigation::kWalkableAreas);
}

// The free dock nearest the goal that a ship can come into: where the hero
// lands to walk on to it (a yard's dock on the shore only lets it board).
game::ShipDock* LandingDockNear(const engine::Vector3& goal) {
    game::ShipDock* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (game::ShipDock* dock : engine::Runtime::Current().FindObjectsOfType<game::ShipDock>()) {
        // A dock that already has a ship assigned is taken, so it cannot be landed at.
        if (dock->AssignedShip() || !IsReachableByShip(*dock)) continue;
        const float d = PathSteering::FlatDistance(goal, dock->GetTransform().Position());
        if (d < best) best = d, nearest = dock;
    }
    return nearest;
}

}  // namespace

CrossWaterStrategy::CrossWaterStrategy(Goal goal, std::unique_ptr<BotStrategy> inner)
    : _goal(std::move(goal)), _inner(std::move(inner)) {}

// Defined here because the header only declares ShipDockStrategy, and the unique_ptr needs the
// complete type to delete it.
CrossWaterStrategy::~CrossWaterStrategy() = default;

bool CrossWaterStrategy::IsReachableOnGround(const engine::Vector3& from,
                                             const engine::Vector3& to) {
    const engine::NavPath path = PathSteering::GroundPath(from, to);
    if (path.status == engine::NavPathStatus::Invalid || path.corners.empty()) return false;
    // The path may stop short of the goal, so its last corner is measured against it: one ending
    // 1.5 away still counts as reaching it, one ending 3 away does not.
    return PathSteering::FlatDistance(path.corners.back(), to) <= kReachSlack;
}

BotAction CrossWaterStrategy::NextAction(const BotView& view) {
    const std::optional<engine::Vector3> goal = _goal();
    // A hero in a ship skips the interior test, so it goes on to Sail whenever there is a goal.
    if (!goal || (!view.isInShip && IsInInterior())) {
        // Forgets the dock, so that a later crossing picks one from where the hero is then.
        _dock.reset();
        return _inner->NextAction(view);
    }
    if (view.isInShip) return Sail(view, *goal);
    _sinceCheck += view.deltaSeconds;
    // The timer starts out full, so the first call that gets here checks at once instead of
    // trusting the initial value of _isReachable.
    if (_sinceCheck >= kRecheckSeconds) {
        _sinceCheck = 0;
        _isReachable = IsReachableOnGround(view.heroPosition, *goal);
    }
    if (_isReachable) {
        _dock.reset();
        return _inner->NextAction(view);
    }
    return Board(view);
}

BotAction CrossWaterStrategy::Board(const BotView& view) {
    // The dock is chosen once and then kept; choosing again each frame could make the hero waver
    // between two docks that are about equally near.
    if (!_dock || !_isDockBoarding) {
        game::ShipDock* dock = ShipDockStrategy::NearestDock(view.heroPosition, true);
        if (!dock) return _inner->NextAction(view);  // no ship: the stuck rule tells
        _dock = std::make_unique<ShipDockStrategy>(*dock, true);
        _isDockBoarding = true;
    }
    return _dock->NextAction(view);
}

BotAction CrossWaterStrategy::Sail(const BotView& view, const engine::Vector3& goal) {
    // Entered once per crossing: a dock left over from boarding is replaced by the one to land at,
    // and that one is kept for the rest of the voyage.
    if (!_dock || _isDockBoarding) {
        game::ShipDock* dock = LandingDockNear(goal);
        if (!dock) return _inner->NextAction(view);
        _dock = std::make_unique<ShipDockStrategy>(*dock, false);
        _isDockBoarding = false;
        // Ashore again, the way on the ground is looked for at once.
        _sinceCheck = kRecheckSeconds;
    }
    return _dock->NextAction(view);
}

}  // namespace bot
