#pragma once
#include <vector>

#include "game/inventory/InventoryItem.h"

namespace game {

class ItemData;

// The item rules the inventory screens carry out: upgrade, sell, salvage and
// merge. Each runs as one saved step, so a kill leaves all of it or none.
// The balance they pay from and into is the main currency item.
class InventoryItemOperations {
public:
    // Currency price of the entry's next upgrade (0 without a price curve).
    static int UpgradePrice(const InventoryItem& entry, const ItemData& data);
    // The items the next upgrade takes, pairs of 0 or less left out.
    static std::vector<InventoryItem> UpgradeRequirements(const InventoryItem& entry,
                                                          const ItemData& data);
    static bool IsAtMaxLevel(const InventoryItem& entry, const ItemData& data);
    // Upgradeable, below its maximum, the balance covers the price and the
    // inventory every requirement (by the total across entries).
    static bool CanUpgrade(const InventoryItem& entry, const ItemData& data);
    // Takes the requirements (across entries) and the price, then raises the
    // entry's level. Refused with an error line, changing nothing, when it
    // cannot be paid.
    static bool Upgrade(InventoryItem& entry, const ItemData& data);

    // The number a sale or salvage of count units takes: 1 ... the entry's count.
    static int ClampedCount(const InventoryItem& entry, int count);
    // Sells up to count units for their price in main currency; returns the price paid out.
    static int Sell(const InventoryItem& entry, const ItemData& data, int count);
    // As selling (the price only when sellable), plus the salvage pairs of
    // the entry's level for each unit; returns what was given back.
    static std::vector<InventoryItem> Salvage(const InventoryItem& entry, const ItemData& data,
                                              int count);

    // Two entries of one merging kind give one unit of its merge result: the
    // inputs and the result are saved together at once. Returns the result's
    // entry, null (nothing changed) when the two cannot merge.
    static InventoryItemPtr Merge(const InventoryItem& dragged, const InventoryItem& target,
                                  const ItemData& data);
};

}  // namespace game
