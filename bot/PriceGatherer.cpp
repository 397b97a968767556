/*
 * Walks through a price in order and hands the first kind that is both short and obtainable to a
 * GatherItemStrategy, which is kept between frames until another kind's turn comes.
 */
#include "bot/PriceGatherer.h"

#include "game/inventory/InventoryManager.h"

namespace bot {

int PriceGatherer::HeldCount(const std::string& itemId) {
    game::InventoryManager* inventory = game::InventoryManager::Instance();
    return inventory ? inventory->GetTotalCountByDataID(itemId) : 0;
}

std::optional<BotAction> PriceGatherer::NextAction(const std::vector<game::InventoryItem>& price,
                                                   const BotView& view) {
    for (const game::InventoryItem& entry : price) {
        // The whole price is compared, not what is missing: at a price of 5, holding 3 gathers and
        // holding 5 skips.
        if (entry.Count <= 0 || HeldCount(entry.DataID) >= entry.Count) continue;
        if (!GatherItemStrategy::NearestLying(entry.DataID, view.heroPosition) &&
            !GatherItemStrategy::NearestSource(entry.DataID, view.heroPosition))
            continue;
        if (!_gather || _gatherKind != entry.DataID) {
            _gather = std::make_unique<GatherItemStrategy>(entry.DataID, entry.Count);
            _gatherKind = entry.DataID;
        }
        BotAction action = _gather->NextAction(view);
        // A gatherer that is done lets the next kind have its turn in the same frame.
        if (action.kind != BotAction::Kind::Done) return action;
    }
    return std::nullopt;
}

}  // namespace bot
