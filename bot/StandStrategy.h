#pragma once
#include <string>

#include "bot/BotStrategy.h"

namespace bot {

// Stands still: for quests that end by themselves (a wait, a wake-up) and
// for goals the bot has no way to play, which the stuck rule then reports.
class StandStrategy final : public BotStrategy {
public:
    explicit StandStrategy(std::string what) : _what(std::move(what)) {}
    BotAction NextAction(const BotView&) override { return BotAction::Stand(_what); }

private:
    std::string _what;
};

}  // namespace bot
