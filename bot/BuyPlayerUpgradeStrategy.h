#pragma once
#include <string>

#include "bot/BotStrategy.h"

namespace bot {

// Plays the upgrades panel as a player does: taps its open button, then the
// first row's free-upgrade button where the tutorial shows one, else its buy
// button while the balance covers the price; once that row's level rose it
// closes the panel.
class BuyPlayerUpgradeStrategy final : public BotStrategy {
public:
    BotAction NextAction(const BotView& view) override;

private:
    // The first row's level when the panel was first seen open, or -1.
    int _startLevel = -1;
    // The tap count when the last tap was asked for, or -1.
    int _askedAt = -1;
    std::string _pendingName;
    std::string _pendingWhat;
};

}  // namespace bot
