#pragma once
#include <string>

#include "bot/BotStrategy.h"

namespace bot {

// Taps a named canvas button until it is gone (closed, hidden or no longer
// interactable) after at least one tap.
class TapButtonStrategy final : public BotStrategy {
public:
    explicit TapButtonStrategy(std::string button);
    BotAction NextAction(const BotView& view) override;

private:
    std::string _button;
    bool _wasSeen = false;
};

}  // namespace bot
