#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bot/BotStrategy.h"
#include "bot/QuestTarget.h"

namespace bot {

// Which strategy plays which quest type: a table from the type's name to a
// maker that reads the quest and builds the strategy. Each quest type comes
// with its row.
class BotStrategyRegistry {
public:
    using Maker = std::function<std::unique_ptr<BotStrategy>(const QuestTarget&, const BotView&)>;

    // The table of the game's quest types.
    static BotStrategyRegistry Standard();

    void Add(const std::string& typeName, Maker maker);
    bool Has(const std::string& typeName) const { return _makers.count(typeName) != 0; }
    // The strategy for the quest, or null for a type without a row, or a
    // quest that lacks what its row needs (no point, no object).
    std::unique_ptr<BotStrategy> Make(const QuestTarget& quest, const BotView& view) const;
    std::vector<std::string> TypeNames() const;

private:
    std::map<std::string, Maker> _makers;
};

}  // namespace bot
