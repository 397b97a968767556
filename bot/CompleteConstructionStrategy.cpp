/*
 * Keeps no phase counter of its own: on each call it reads the current phase from the
 * construction, finds that phase's spend area and lets a PaySpendAreaStrategy for it choose the
 * action. The payer lives in _pay as long as the area stays the same, so its progress carries over
 * between frames. Only the construction itself ends the job; a payer that is done just leads to
 * waiting.
 */
#include "bot/CompleteConstructionStrategy.h"

#include "engine/core/GameObject.h"
#include "game/building/Construction.h"
#include "game/interior/InteriorManager.h"
#include "game/unlockable_areas/SpendArea.h"

namespace bot {

CompleteConstructionStrategy::CompleteConstructionStrategy(game::Construction& construction)
    : _construction(&construction) {}

BotAction CompleteConstructionStrategy::NextAction(const BotView& view) {
    game::Construction* construction = _construction.Get();
    if (!construction) return BotAction::Done("raising a construction that is gone");
    const std::string name = "'" + construction->GetGameObject().Name() + "'";
    const int phase = construction->CurrentPhaseIndex();
    // An index outside phases counts as finished, which also keeps the lookup below in range: with
    // 3 phases only 0, 1 and 2 get past this test.
    if (construction->IsCompleted() || phase < 0 ||
        phase >= static_cast<int>(construction->phases.size()))
        return BotAction::Done("raising " + name);
    game::SpendArea* area = construction->phases[static_cast<size_t>(phase)].FindSpendArea();
    // From inside an interior the world outside is switched off: walking to
    // the site takes the hero out by the room's exit first.
    const game::InteriorManager* interiors = game::InteriorManager::Instance();
    if (area && !area->GetGameObject().IsActiveInHierarchy() && interiors &&
        interiors->CurrentInteriorPlace())
        return BotAction::Walk(construction->GetTransform().Position(), 1,
                               "leaving the interior for " + name);
    if (!area || !area->GetGameObject().IsActiveInHierarchy())
        return BotAction::Stand("waiting for phase " + std::to_string(phase) + " of " + name +
                                " to open");
    // Rebuilding the payer on every call would throw away what it remembers, so that happens only
    // when the phase brings a different area.
    if (area != _area.Get()) {
        _area = area;
        _pay = std::make_unique<PaySpendAreaStrategy>(*area);
    }
    BotAction action = _pay->NextAction(view);
    // A paid area is not yet a raised phase, so Done is turned into Stand here; passing it on
    // would tell the caller that the whole construction is finished.
    if (action.kind == BotAction::Kind::Done)
        return BotAction::Stand("waiting for phase " + std::to_string(phase + 1) + " of " + name);
    action.what += " (phase " + std::to_string(phase) + " of " + name + ")";
    return action;
}

}  // namespace bot
