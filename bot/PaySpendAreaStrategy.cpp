/*
 * Pays a spend area by having the hero stand on it, once the gatherer has nothing left to fetch.
 * Pay watches the owed total while the hero stands there: when it stays unchanged too long, the
 * hero steps off and comes back, a limited number of times until the total falls again.
 */
#include "bot/PaySpendAreaStrategy.h"

#include "bot/PathSteering.h"
#include "engine/core/GameObject.h"
#include "game/unlockable_areas/ItemRequirements.h"
#include "game/unlockable_areas/SpendArea.h"

namespace bot {

PaySpendAreaStrategy::PaySpendAreaStrategy(game::SpendArea& area) : _area(&area) {}

int PaySpendAreaStrategy::OwedTotal(const game::SpendArea& area) {
    const game::ItemRequirements* set = area.GetItemRequirements();
    if (!set) return 0;
    int owed = 0;
    // Counts of zero or less add nothing, so they cannot offset another entry: 5, 0 and -2 make 5
    // owed.
    for (const game::InventoryItem& entry : set->List) owed += entry.Count > 0 ? entry.Count : 0;
    return owed;
}

BotAction PaySpendAreaStrategy::NextAction(const BotView& view) {
    game::SpendArea* area = _area.Get();
    if (!area) return BotAction::Done("paying an area that is gone");
    const std::string name = "'" + area->GetGameObject().Name() + "'";
    if (area->IsCompleted() || (area->IsBound() && OwedTotal(*area) == 0))
        return BotAction::Done("paying " + name);
    // The requirements are read only past this point: the area is bound and owes something, so its
    // list exists.
    if (!area->IsBound()) return BotAction::Stand("waiting for " + name + " to be bound");
    // A kind held short of what is owed is gathered first, where it grows.
    if (std::optional<BotAction> gathering =
            _gatherer.NextAction(area->GetItemRequirements()->List, view)) {
        gathering->what += " to pay " + name;
        // Forgetting the last total makes the next Pay on the area start its stall time from zero.
        _lastOwed = -1;
        return *gathering;
    }
    return Pay(view, area->GetTransform().Position(), name);
}

BotAction PaySpendAreaStrategy::Pay(const BotView& view, const engine::Vector3& center,
                                    const std::string& name) {
    const int owed = OwedTotal(*_area.Get());
    const std::string what =
        "paying " + name + " at " + PointText(center) + " (" + std::to_string(owed) + " owed)";
    if (_isSteppingOff) {
        if (PathSteering::FlatDistance(view.heroPosition, _stepOffPoint) > 0.5f)
            return BotAction::Walk(_stepOffPoint, 0.5f, "stepping off to pay again: " + what);
        _isSteppingOff = false;
    }
    const bool isOnArea = PathSteering::FlatDistance(view.heroPosition, center) <= kOnAreaRadius;
    if (!isOnArea) {
        _stalledSeconds = 0;
        return BotAction::Walk(center, kOnAreaRadius * 0.5f, what);
    }
    if (owed != _lastOwed) {
        // Only a drop from a known total, such as 10 to 7, gives the step-offs back; a total first
        // seen after -1 does not.
        if (_lastOwed >= 0 && owed < _lastOwed) _stepOffs = 0;
        _lastOwed = owed;
        _stalledSeconds = 0;
    }
    _stalledSeconds += view.deltaSeconds;
    if (_stalledSeconds >= kStallSeconds && _stepOffs < kMaxStepOffs) {
        ++_stepOffs;
        _stalledSeconds = 0;
        engine::Vector3 away = view.heroPosition - center;
        away.y = 0;
        // At the very centre there is no direction to normalize, so the hero leaves along +x.
        if (glm::length(away) < 0.1f) away = engine::Vector3(1, 0, 0);
        _stepOffPoint = center + glm::normalize(away) * kStepOffDistance;
        _isSteppingOff = true;
        return BotAction::Walk(_stepOffPoint, 0.5f, "stepping off to pay again: " + what);
    }
    return BotAction::Stand(what);
}

}  // namespace bot
