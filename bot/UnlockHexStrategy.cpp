/*
 * Picks a locked hex and returns one action per view that brings it closer to being unlocked.
 * NextAction settles the goal and, when no point faces it, a hex on the way; it then pays if the
 * spend area is offered for that hex, gathers if the price is not covered, and otherwise lets
 * Approach walk to the point to bring the offer about. The goal, the payment and the waiting state
 * persist between calls, so one instance must serve the whole job.
 */
#include "bot/UnlockHexStrategy.h"

#include <algorithm>
#include <limits>

#include "bot/PathSteering.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/hex/Hex.h"
#include "game/hex/HexUnlockPoint.h"
#include "game/hex/PlayerHexDetector.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"
#include "game/unlockable_areas/SpendArea.h"

namespace bot {

namespace {

game::PlayerHexDetector* Detector() {
    game::GameManager* gm = game::GameManager::Instance();
    game::Player* hero = gm ? gm->Player.Get() : nullptr;
    return hero ? hero->playerHexDetector.Get() : nullptr;
}

// No detector or an empty list means no restriction.
bool IsAllowed(const game::Hex& target) {
    const game::PlayerHexDetector* detector = Detector();
    if (!detector || detector->OnlyCanUnlockTheseHexes().empty()) return true;
    const auto& only = detector->OnlyCanUnlockTheseHexes();
    return std::any_of(only.begin(), only.end(),
                       [&target](const engine::Ref<game::Hex>& h) { return h.Get() == &target; });
}

// The travelling spend area, when it is offered for hex now.
game::SpendArea* OfferedArea(const game::Hex& hex) {
    game::PlayerHexDetector* detector = Detector();
    if (!detector) return nullptr;
    // The detector holds a single spend area, so the target of its current point tells which hex a
    // payment would go to.
    const game::HexUnlockPoint* point = detector->CurrentHexUnlockPoint();
    game::SpendArea* area = detector->spendArea.Get();
    if (!point || point->TargetHex() != &hex || !area || !area->IsBound() ||
        !area->GetGameObject().IsActiveInHierarchy())
        return nullptr;
    return area;
}

}  // namespace

UnlockHexStrategy::UnlockHexStrategy(game::Hex* hex) : _hex(hex), _isAnyHex(hex == nullptr) {}

// A given hex is matched directly, without asking IsAllowed; only the open search applies that
// limit.
game::HexUnlockPoint* UnlockHexStrategy::NearestPoint(const game::Hex* hex,
                                                      const engine::Vector3& from) {
    game::HexUnlockPoint* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (game::HexUnlockPoint* p :
         engine::Runtime::Current().FindObjectsOfType<game::HexUnlockPoint>()) {
        const game::Hex* own = p->GetHex();
        const game::Hex* target = p->TargetHex();
        // IsBound comes first because the two hexes are dereferenced right after it.
        if (!p->IsBound() || !own->IsUnlocked() || target->IsUnlocked()) continue;
        if (hex ? target != hex : !IsAllowed(*target)) continue;
        const float d = PathSteering::FlatDistance(from, p->GetTransform().Position());
        if (d < bestDistance) best = p, bestDistance = d;
    }
    return best;
}

game::HexUnlockPoint* UnlockHexStrategy::PointToward(const game::Hex& goal) {
    game::HexUnlockPoint* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    const engine::Vector3 at = goal.GetTransform().Position();
    for (game::HexUnlockPoint* p :
         engine::Runtime::Current().FindObjectsOfType<game::HexUnlockPoint>()) {
        const game::Hex* own = p->GetHex();
        const game::Hex* target = p->TargetHex();
        if (!p->IsBound() || !own->IsUnlocked() || target->IsUnlocked() || !IsAllowed(*target))
            continue;
        // Distance runs from the goal to each point's target, not from the hero, so the choice
        // does not change as the hero walks.
        const float d = PathSteering::FlatDistance(at, target->GetTransform().Position());
        if (d < bestDistance) best = p, bestDistance = d;
    }
    return best;
}

BotAction UnlockHexStrategy::NextAction(const BotView& view) {
    game::Hex* goal = _hex.Get();
    if (goal && goal->IsUnlocked()) {
        if (!_isAnyHex) return BotAction::Done("unlocking " + goal->ID());
        goal = nullptr;  // on to the next one
        _pay.reset();
    }
    game::HexUnlockPoint* point = NearestPoint(goal, view.heroPosition);
    if (!goal && point) goal = point->TargetHex();
    // Storing the choice keeps the hero on one hex; picking the nearest again on each view could
    // make it turn back halfway.
    _hex = goal;
    if (!goal) return BotAction::Stand("finding no locked hex an unlock point offers");
    // A hex no point faces yet lies beyond others: the one offered nearest
    // to it comes first, as a player crosses a bridge hex by hex.
    game::Hex* hex = goal;
    // If A is open, B is locked and C lies behind B, the goal C has no point, so B is unlocked
    // first. The goal stays C, and is tried directly again on the next view.
    if (!point) {
        point = PointToward(*goal);
        if (point) hex = point->TargetHex();
    }
    const std::string what =
        "unlocking " + hex->ID() + (hex == goal ? std::string() : " on the way to " + goal->ID());
    if (game::SpendArea* area = OfferedArea(*hex)) {
        // The payment is kept while the same hex is offered and rebuilt for another, as it was
        // made for that offer.
        if (!_pay || _payHex.Get() != hex) {
            _pay = std::make_unique<PaySpendAreaStrategy>(*area);
            _payHex = hex;
        }
        BotAction action = _pay->NextAction(view);
        action.what += " for " + what;
        return action;
    }
    _pay.reset();
    // Before the offer the price is the hex's own.
    if (std::optional<BotAction> gathering =
            _gatherer.NextAction(hex->UnlockItemRequirements.List, view)) {
        gathering->what += " for " + what;
        return *gathering;
    }
    if (!point) return BotAction::Stand("finding no unlock point on the way to " + goal->ID());
    return Approach(view, *point, what);
}

// Runs through three states: walking to the point, waiting on it for the offer, and stepping back
// to come again.
BotAction UnlockHexStrategy::Approach(const BotView& view, game::HexUnlockPoint& point,
                                      const std::string& what) {
    const engine::Vector3 at = point.GetTransform().Position();
    const std::string walk = what + " at the unlock point " + PointText(at);
    if (_isSteppingBack) {
        if (PathSteering::FlatDistance(view.heroPosition, _stepBackPoint) > 0.5f)
            return BotAction::Walk(_stepBackPoint, 0.5f, "stepping back onto: " + walk);
        _isSteppingBack = false;
    }
    // The walk aims for 0.2 but arrival is judged at 0.4, so a small drift does not restart the
    // wait.
    if (PathSteering::FlatDistance(view.heroPosition, at) > 0.4f) {
        _waitedSeconds = 0;
        return BotAction::Walk(at, 0.2f, walk);
    }
    // The point offers as the hero walks onto it; standing on it already,
    // the hero steps back toward the hex it stands on and comes again.
    _waitedSeconds += view.deltaSeconds;
    if (_waitedSeconds < kOfferWaitSeconds) return BotAction::Stand(walk);
    _waitedSeconds = 0;
    // The direction leads from the target hex through the point. With the target at x 10 and the
    // point at x 6, the hero steps back to x 3.
    engine::Vector3 back = at - point.TargetHex()->GetTransform().Position();
    back.y = 0;
    // A point right above its target gives no direction, and normalizing a zero vector would yield
    // no usable position.
    if (glm::length(back) < 0.1f) back = engine::Vector3(1, 0, 0);
    _stepBackPoint = at + glm::normalize(back) * kStepBackDistance;
    _isSteppingBack = true;
    return BotAction::Walk(_stepBackPoint, 0.5f, "stepping back onto: " + walk);
}

}  // namespace bot
