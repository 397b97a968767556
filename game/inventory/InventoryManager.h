#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/inventory/InventoryItem.h"
#include "game/inventory/ItemData.h"
#include "game/tools/MonoSingleton.h"

namespace game {

// The one inventory: every gain and loss of items goes through it. Entries
// keep the order they were added in; the whole record is saved under
// "SavedInventoryJSON" after every change. Kept across scene loads; a second
// inventory in a reloaded scene removes itself.
class InventoryManager : public MonoSingleton<InventoryManager> {
public:
    static constexpr const char* CurrencyDataID = "Currency";
    static constexpr const char* SavedInventoryKey = "SavedInventoryJSON";
    static constexpr const char* SavedUniqueIndexKey = "SavedUniqueInventoryIndex";
    // An unreadable record is copied here (engine::UnreadableValue) before anything is written.
    static constexpr const char* UnreadableInventoryKey = "SavedInventoryJSON_Unreadable";
    static constexpr const char* ItemDatasFolder = "ItemDatas";

    // Entries the inventory starts with when nothing is saved.
    std::vector<InventoryItem> startingInventory;

    // Raised after every addition and single removal (not after a bulk clear).
    engine::Event<> OnInventoryUpdated;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("startingInventory", &InventoryManager::startingInventory);
    }

    // --- Catalogue ---------------------------------------------------
    // Every item definition of the resources folder "ItemDatas", loaded when
    // the cached list is empty.
    const std::vector<ItemData*>& ItemDatas();
    ItemData* GetItemDataByID(const std::string& dataID);
    ItemData* CurrencyItemData();
    std::vector<ItemData*> GetAllItemDatasByItemType(ItemTypes itemType,
                                                     std::optional<ItemTypes> secondaryItemType = std::nullopt);
    // The range of a stat over every definition of the type(s), for stat bars:
    // minimum at level 0, maximum at UpgradeMaxLevel (at least 0). Nothing
    // when no definition has the type.
    std::optional<IncrementalValue> GetMinValueForAStat(int statNo, ItemTypes itemType,
                                                        std::optional<ItemTypes> secondaryItemType = std::nullopt);
    std::optional<IncrementalValue> GetMaxValueForAStat(int statNo, ItemTypes itemType,
                                                        std::optional<ItemTypes> secondaryItemType = std::nullopt);

    // --- Entries -----------------------------------------------------
    const std::vector<InventoryItemPtr>& Items() const { return _items; }

    InventoryItemPtr AddItemToInventory(const ItemData& itemData, int count, bool invokeCountChange);
    // Stackable: grows the first entry of the kind; otherwise appends a new
    // entry with the next unique index. Saves, raises OnInventoryUpdated and
    // returns the entry that received the units.
    InventoryItemPtr AddItemToInventory(const std::string& itemDataID, int count, bool isStackable,
                                        bool invokeCountChange);

    // Takes count units from that very entry (an unstackable entry goes whole).
    // Refused with an error line when the entry is not in the inventory.
    void RemoveUniqueItemFromInventory(const InventoryItem& item, int count, bool invokeCountChange);
    // The entry named by its unique id, with notification; nothing when absent.
    void RemoveUniqueItemFromInventory(const std::string& itemID, int count);
    // From the first entry of the kind, always notifying; nothing when absent.
    void RemoveItemFromInventoryByData(const ItemData& itemData, int count);
    void RemoveItemFromInventoryByDataID(const std::string& dataID, int count);
    // The bulk clear (death penalty): removes removable stacks, entries without
    // a definition and, on request, weapons and armour and the main currency.
    // Saves; raises no OnInventoryUpdated.
    void RemoveAllItemsFromInventory(bool removeMainCurrencyToo, bool removeEquipmentsToo);
    // The same, leaving the entries named by keptUniqueIDs (the equipped
    // pieces) as they are.
    void RemoveAllItemsFromInventory(bool removeMainCurrencyToo, bool removeEquipmentsToo,
                                     const std::vector<std::string>& keptUniqueIDs);
    // Takes count units of a kind across its entries, in list order, each
    // notifying, in one saved step; a payment checked by the total is so taken
    // whole. Refused (nothing taken) when the total is short.
    bool RemoveItemsAcrossEntriesByDataID(const std::string& dataID, int count);

    int GetTotalCountByDataID(const std::string& dataID) const;
    int GetTotalCountByData(const ItemData& data) const { return GetTotalCountByDataID(data.ID); }
    int GetTotalCountByItemType(ItemTypes itemType);
    bool IsHaveEnoughItemCountByDataID(const std::string& dataID, int targetCount) const {
        return GetTotalCountByDataID(dataID) >= targetCount;
    }
    bool IsHaveEnoughItemCountByData(const ItemData& data, int targetCount) const {
        return GetTotalCountByData(data) >= targetCount;
    }
    InventoryItemPtr GetUniqueInventoryItem(const std::string& itemID) const;
    int GetTotalCountOfAnUniqueItem(const std::string& itemID) const;
    bool IsHaveEnoughItemCountByUniqueItemID(const std::string& itemID, int targetCount) const {
        return GetTotalCountOfAnUniqueItem(itemID) >= targetCount;
    }
    InventoryItemPtr GetTheFirstUniqueInventoryItemByDataID(const std::string& dataID) const;
    std::vector<InventoryItemPtr> GetAllInventoryItemsByDataID(const std::string& dataID) const;
    std::vector<InventoryItemPtr> GetAllInventoryItemsByData(const ItemData& data) const {
        return GetAllInventoryItemsByDataID(data.ID);
    }
    std::vector<InventoryItemPtr> GetAllInventoryItemsByItemType(ItemTypes itemType);

    // --- Saved record ------------------------------------------------
    // The next unique index; absent reads as the last starting entry's index
    // + 1, or 1 without a starting inventory.
    int SavedUniqueInventoryIndex() const;
    void SetSavedUniqueInventoryIndex(int index);
    std::string SavedInventoryJSON() const;
    void SetSavedInventoryJSON(const std::string& json);

    // Reads the record; nothing saved (or an unreadable record, which is first
    // copied aside) starts from the starting inventory and saves it at once.
    void Load();
    void Save();
    // Empties the record and loads the starting inventory again (tools only).
    void Editor_ResetInventory();

protected:
    void Init() override;

private:
    // Finds the live entry item belongs to; end() when it is not listed.
    std::vector<InventoryItemPtr>::iterator FindEntry(const InventoryItem& item);
    InventoryItemPtr FindFirstOfKind(const std::string& dataID) const;
    int SmallestFreeIndex() const;
    // Steps shared by every single removal: count, notification, leaving the
    // list, save, OnInventoryUpdated.
    void RemoveFromEntry(const InventoryItemPtr& entry, int count, bool isStackable, bool isRemoveable,
                         bool invokeCountChange);
    void ClearEntry(const InventoryItemPtr& entry);
    void StartFromStartingInventory();
    // A saved next index of the wrong kind or below 0 is kept aside at load.
    void CheckSavedUniqueIndex();
    // An older save kept the balance only as the saved "Currency" value: with
    // no currency entry, that value moves into the item, once.
    void MoveSavedCurrencyIntoItem();
    std::optional<IncrementalValue> StatRange(int statNo, ItemTypes itemType,
                                              std::optional<ItemTypes> secondaryItemType, bool isMaximum);

    std::vector<ItemData*> _loadedItemDatas;
    std::vector<InventoryItemPtr> _items;
    ItemData* _currencyItemData = nullptr;
    // Set when an unreadable record could not be copied aside: it is then
    // never overwritten in this run.
    bool _isSaveHeldBack = false;
};

}  // namespace game
