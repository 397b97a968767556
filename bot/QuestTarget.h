#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObjectFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {
class Quest;
}

namespace bot {

// What the bot reads of the quest it plays: enough for a strategy to decide.
struct QuestTarget {
    int questNo = -1;
    // The quest's type name ("QReachTargetPoint"), the registry's key.
    std::string typeName;
    float progress = 0;
    int targetValue = 0;
    bool isCompleted = false;
    // Where the quest leads (its guide line's end), when it names a place.
    std::optional<engine::Vector3> point;
    // The item kind a gathering quest counts.
    std::string itemId;
    // The canvas elements a tap goal presses, in order.
    std::vector<std::string> buttons;
    // The object the quest watches (an area, a building, an interactable).
    engine::Ref<engine::GameObject> object;
    // The quest itself, for rows that read their own type's fields; null for
    // goals that are not quests of the chain.
    engine::Ref<game::Quest> quest;
};

// Where the bot learns its quests: the game's quest chain, or a fixed goal
// for tests.
class QuestSource {
public:
    virtual ~QuestSource() = default;
    // True when the chain has no further quest: the run is over.
    virtual bool IsChainFinished() = 0;
    // The quest to play now, or none while the chain moves on to the next.
    virtual std::optional<QuestTarget> Current() = 0;
    // Told when the strategy playing the current quest says its goal is met
    // (the chain itself moves on by the game's own rules).
    virtual void OnGoalDone() {}
    // The line the run ends with once the chain is finished.
    virtual std::string FinishedLine() const {
        return "Bot: the quest chain has no further quest; the run ends";
    }
};

}  // namespace bot
