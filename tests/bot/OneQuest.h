#pragma once
#include <optional>
#include <utility>

#include "bot/PlayBot.h"
#include "bot/QuestTarget.h"

namespace testsupport {

// A quest source that always offers one quest and never ends: the bot plays
// that quest's strategy on a small fixture.
class OneQuest final : public bot::QuestSource {
public:
    explicit OneQuest(bot::QuestTarget quest) : _quest(std::move(quest)) {}
    bool IsChainFinished() override { return false; }
    std::optional<bot::QuestTarget> Current() override { return _quest; }

private:
    bot::QuestTarget _quest;
};

}  // namespace testsupport
