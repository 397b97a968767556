/*
 * Plays the upgrades panel through taps: open it, raise its first row by a level, close it. Each
 * call reads the panel afresh and picks the next step from what it shows. Only the pending tap and
 * the row's starting level carry over between calls.
 */
#include "bot/BuyPlayerUpgradeStrategy.h"

#include "bot/ButtonLocator.h"
#include "engine/core/GameObject.h"
#include "game/player_upgrades/PlayerUpgradeOptionData.h"
#include "game/player_upgrades/PlayerUpgradesUIElement.h"
#include "game/player_upgrades/PlayerUpgradesUIManager.h"

namespace bot {

BotAction BuyPlayerUpgradeStrategy::NextAction(const BotView& view) {
    // One tap at a time: the same tap is asked for until it went down.
    if (_askedAt >= 0 && view.tapCount <= _askedAt && ButtonLocator::FindElement(_pendingName))
        return BotAction::Tap(_pendingName, _pendingWhat);
    // Reached once the tap count has grown or the element is gone, which frees the strategy to
    // choose a new step.
    _askedAt = -1;
    game::PlayerUpgradesUIManager* panel = game::PlayerUpgradesUIManager::Find();
    if (!panel) return BotAction::Stand("waiting for the upgrades panel");
    const auto tap = [&](const std::string& name, std::string what) {
        // The count before the tap is the mark to beat: asked at 4, the tap is repeated while the
        // count is 4 and released at 5.
        _askedAt = view.tapCount;
        _pendingName = name;
        _pendingWhat = what;
        return BotAction::Tap(name, std::move(what));
    };
    if (!panel->IsShowing()) {
        // A recorded level means the panel has been open before, so finding it hidden now ends the
        // strategy.
        if (_startLevel >= 0) return BotAction::Done("buying a player upgrade");
        if (!ButtonLocator::FindElement(game::PlayerUpgradesUIManager::kOpenButtonName))
            return BotAction::Stand("waiting for the upgrades panel's button to show");
        return tap(game::PlayerUpgradesUIManager::kOpenButtonName, "opening the upgrades panel");
    }
    game::PlayerUpgradesUIElement* row =
        panel->UIElements().empty() ? nullptr : panel->UIElements().front().Get();
    if (!row || !row->UpgradeData())
        return BotAction::Stand("waiting for the upgrades panel's rows");
    // Recorded once and then kept, as the gain is measured against it: starting at 2, a row at 3
    // leads to closing.
    if (_startLevel < 0) _startLevel = row->Level();
    if (row->Level() > _startLevel) {
        if (panel->CloseButton() && panel->CloseButton()->IsActiveInHierarchy())
            return tap(game::PlayerUpgradesUIManager::kCloseButtonName,
                       "closing the upgrades panel");
        return BotAction::Stand("waiting for the upgrades panel's close button");
    }
    const game::PlayerUpgradeOptionData& option = *row->UpgradeData();
    // The free offer is checked before the paid one, so nothing is spent while it shows.
    if (row->IsFreeUpgradeButtonShown())
        return tap(game::PlayerUpgradesUIElement::FreeUpgradeButtonName(option),
                   "taking the free upgrade of " + option.ID);
    if (row->IsUpgradeButtonShown() && row->IsAffordable())
        return tap(game::PlayerUpgradesUIElement::BuyButtonName(option),
                   "buying a level of " + option.ID);
    return BotAction::Stand("waiting to afford a level of " + option.ID);
}

}  // namespace bot
