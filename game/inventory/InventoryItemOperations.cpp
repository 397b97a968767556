/*
 * Applies the upgrade, sell, salvage and merge rules to an entry and its definition, with the
 * stock changes going through InventoryManager. The acting methods check first and return false,
 * 0, an empty list or null before anything has changed. They then open a SaveGroup, make their
 * removals and additions, and end it, so the saves made on the way are committed together. The
 * inventory finds an entry to remove by its address, so callers must pass the listed entry itself
 * and not a copy.
 */
#include "game/inventory/InventoryItemOperations.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/SaveGroup.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ItemData.h"
#include "game/managers/DataManager.h"
#include "game/utility/incremental_value/IncrementalIntegerData.h"

namespace game {

// A price of 0 passes the balance check of CanUpgrade even with an empty purse, and Upgrade then
// leaves the currency alone.
int InventoryItemOperations::UpgradePrice(const InventoryItem& entry, const ItemData& data) {
    return data.UpgradePriceData ? data.UpgradePriceData->CalculateInt(entry.Level(), -1) : 0;
}

std::vector<InventoryItem> InventoryItemOperations::UpgradeRequirements(const InventoryItem& entry,
                                                                        const ItemData& data) {
    std::vector<InventoryItem> pairs;
    for (const IncrementalItemRequirement& r : data.UpgradeItemRequirements) {
        const int count = r.Count(entry.Level());
        // The index 0 is only a filler: the pair names a kind and an amount and is not an entry of
        // the inventory.
        if (r.ItemData && count > 0) pairs.emplace_back(r.ItemData->ID, 0, count);
    }
    return pairs;
}

bool InventoryItemOperations::IsAtMaxLevel(const InventoryItem& entry, const ItemData& data) {
    // A negative maximum means no limit. With a maximum of 4, an entry at level 3 can still rise
    // and one at level 4 cannot.
    return data.UpgradeMaxLevel >= 0 && entry.Level() >= data.UpgradeMaxLevel;
}

bool InventoryItemOperations::CanUpgrade(const InventoryItem& entry, const ItemData& data) {
    const InventoryManager* inventory = InventoryManager::Instance();
    if (!inventory || !data.IsUpgradeable || IsAtMaxLevel(entry, data)) return false;
    if (DataManager::Currency() < UpgradePrice(entry, data)) return false;
    for (const InventoryItem& need : UpgradeRequirements(entry, data))
        if (!inventory->IsHaveEnoughItemCountByDataID(need.DataID, need.Count)) return false;
    return true;
}

bool InventoryItemOperations::Upgrade(InventoryItem& entry, const ItemData& data) {
    InventoryManager* inventory = InventoryManager::Instance();
    // CanUpgrade also fails when there is no inventory, so the pointer can be used without a test
    // below this check.
    if (!CanUpgrade(entry, data)) {
        engine::Log::Error("Item upgrade of '" + entry.UniqueID() +
                           "' refused: not upgradeable now or not paid");
        return false;
    }
    // Read before SetLevel, because the price depends on the level: an entry going from level 2 to
    // 3 pays the price of level 2.
    const int price = UpgradePrice(entry, data);
    engine::SaveGroup group;
    // By the total, as checked: a requirement held over several entries is
    // taken from each in turn.
    for (const InventoryItem& need : UpgradeRequirements(entry, data))
        inventory->RemoveItemsAcrossEntriesByDataID(need.DataID, need.Count);
    if (price > 0) DataManager::SetCurrency(DataManager::Currency() - price);
    entry.SetLevel(SaturatingAdd(entry.Level(), 1));
    group.End();
    return true;
}

// The inner max keeps the upper bound at 1 or more, since std::clamp is undefined when the bounds
// cross. With 5 units held, 0 becomes 1 and 9 becomes 5; an empty entry gives 1.
int InventoryItemOperations::ClampedCount(const InventoryItem& entry, int count) {
    return std::clamp(count, 1, std::max(1, entry.Count));
}

int InventoryItemOperations::Sell(const InventoryItem& entry, const ItemData& data, int count) {
    InventoryManager* inventory = InventoryManager::Instance();
    if (!inventory || !data.IsSellable || entry.Count <= 0) return 0;
    // Asking for 8 of an entry that holds 5 sells 5. A count of 0 or less ends at the next check.
    const int n = std::min(count, entry.Count);
    if (n <= 0) return 0;
    const int price = n * data.CalculateSellPrice(entry.Level());
    engine::SaveGroup group;
    // The false keeps the currency entry's OnCountChanged quiet. The new balance is still passed
    // to DataManager by the save inside the add.
    if (price > 0)
        if (ItemData* currency = inventory->CurrencyItemData())
            inventory->AddItemToInventory(*currency, price, false);
    // Last, so the payment is already in the inventory when the entry's OnCountChanged is raised.
    inventory->RemoveUniqueItemFromInventory(entry, n, true);
    group.End();
    return price;
}

std::vector<InventoryItem> InventoryItemOperations::Salvage(const InventoryItem& entry,
                                                            const ItemData& data, int count) {
    std::vector<InventoryItem> given;
    InventoryManager* inventory = InventoryManager::Instance();
    if (!inventory || !data.IsSalvageable || entry.Count <= 0) return given;
    const int n = std::min(count, entry.Count);
    if (n <= 0) return given;
    engine::SaveGroup group;
    // A kind can be salvageable without being sellable; it then gives only its salvage pairs and
    // no currency.
    if (data.IsSellable) {
        const int price = n * data.CalculateSellPrice(entry.Level());
        ItemData* currency = inventory->CurrencyItemData();
        if (price > 0 && currency) {
            inventory->AddItemToInventory(*currency, price, false);
            given.emplace_back(currency->ID, 0, price);
        }
    }
    for (const InventoryItem& pair : data.CalculateSalvage(entry.Level())) {
        // Salvaging 3 units with a pair of 2 gives 6. A pair whose kind is not in the catalogue is
        // skipped and left out of the result, so the list names only what was added.
        const int amount = n * pair.Count;
        if (amount <= 0) continue;
        if (ItemData* kind = inventory->GetItemDataByID(pair.DataID)) {
            inventory->AddItemToInventory(*kind, amount, false);
            given.emplace_back(pair.DataID, 0, amount);
        }
    }
    inventory->RemoveUniqueItemFromInventory(entry, n, true);
    group.End();
    return given;
}

InventoryItemPtr InventoryItemOperations::Merge(const InventoryItem& dragged,
                                                const InventoryItem& target, const ItemData& data) {
    InventoryManager* inventory = InventoryManager::Instance();
    ItemData* result = data.MergeResultItemData;
    // An entry cannot merge with itself, which the address comparison rules out. Both must be of
    // the given kind, hold at least one unit and still be listed.
    if (!inventory || !result || &dragged == &target || dragged.DataID != data.ID ||
        target.DataID != data.ID || dragged.Count <= 0 || target.Count <= 0 ||
        !inventory->GetUniqueInventoryItem(dragged.UniqueID()) ||
        !inventory->GetUniqueInventoryItem(target.UniqueID()))
        return nullptr;
    engine::SaveGroup group;
    // One unit leaves each input: a stack of 4 keeps 3, while an unstackable entry goes whole.
    // Neither raises OnCountChanged, so tiles that follow these entries are not refreshed by this
    // step.
    inventory->RemoveUniqueItemFromInventory(dragged, 1, false);
    inventory->RemoveUniqueItemFromInventory(target, 1, false);
    InventoryItemPtr made = inventory->AddItemToInventory(*result, 1, true);
    group.End();
    return made;
}

}  // namespace game
