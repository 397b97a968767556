#pragma once
#include <optional>

#include "bot/BotAction.h"

namespace bot {

// The screens that wait for the player's tap whatever the quest: an open
// dialogue (its first answer, else its next button), the quest panel's
// prize claim, the building option screen (its confirm button: the look
// chosen at random stays) and a sell screen left open (its close button,
// which the marketplace quest hides while it runs). Play goes on only once they are answered, so they come before
// the quest's own strategy.
class ScreenHandler {
public:
    // The tap a screen waits for, standing while a screen fades in; none
    // when no screen waits.
    std::optional<BotAction> NextAction() const;

private:
    static std::optional<BotAction> Dialogue();
    static std::optional<BotAction> PrizeClaim();
    static std::optional<BotAction> BuildingOptionConfirm();
    static std::optional<BotAction> MarketplaceClose();
    // The wave screens' continue buttons: success (the prize), failure and
    // the hero's fall.
    static std::optional<BotAction> WaveScreen();
    // The pick of an upgrade after a won wave: the first offered, confirmed
    // when affordable, else left.
    static std::optional<BotAction> UpgradePick();
};

}  // namespace bot
