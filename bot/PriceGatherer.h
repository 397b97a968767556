#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bot/BotStrategy.h"
#include "bot/GatherItemStrategy.h"
#include "game/inventory/InventoryItem.h"

namespace bot {

// Gathers, one kind at a time, what the hero holds too little of for a price,
// where something lying or growing gives that kind; kinds nothing gives are
// left to the payer (the hero may get them otherwise, e.g. as a prize).
class PriceGatherer {
public:
    // The next gathering step toward the price, or none once the hero holds
    // enough of every kind that can be found.
    std::optional<BotAction> NextAction(const std::vector<game::InventoryItem>& price,
                                        const BotView& view);

    // Units of the kind the hero holds.
    static int HeldCount(const std::string& itemId);

private:
    std::unique_ptr<GatherItemStrategy> _gather;
    std::string _gatherKind;
};

}  // namespace bot
