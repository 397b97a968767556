#pragma once
#include <string>
#include <vector>

#include "bot/BotStrategy.h"

namespace bot {

// Taps named canvas elements once each, in order, waiting for each to show
// (a switch on a panel the tap before opens); done after the last tap.
class TapButtonStrategy final : public BotStrategy {
public:
    explicit TapButtonStrategy(std::vector<std::string> names);
    BotAction NextAction(const BotView& view) override;

private:
    std::vector<std::string> _names;
    size_t _next = 0;
    // The tap count when the current name's tap was asked for, or -1.
    int _askedAt = -1;
};

}  // namespace bot
