#pragma once
#include "bot/QuestTarget.h"

namespace bot {

// The game's quest chain as the bot sees it: the quests manager's current
// quest, its progress and where its guide line ends. The chain is finished
// once the manager is ready and its position is past the last quest, or
// when the level has no quests manager at all.
class QuestChainSource final : public QuestSource {
public:
    bool IsChainFinished() override;
    std::optional<QuestTarget> Current() override;
    std::string FinishedLine() const override;
};

}  // namespace bot
