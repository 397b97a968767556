/*
 * Owns the inventory's entries and keeps their saved record in step. Init loads the record,
 * falling back to the starting inventory, and then turns a saved plain currency value into a
 * currency entry. Adding and removing change the shared entries, write the whole list through Save
 * and raise the events; Save also passes the currency total on to DataManager. Definitions come
 * from a catalogue loaded on first use. When an unreadable record could not be copied aside,
 * _isSaveHeldBack stops Save from overwriting it.
 */
#include "game/inventory/InventoryManager.h"

#include <algorithm>
#include <limits>
#include <variant>

#include "engine/core/Log.h"
#include "engine/data/JsonRecord.h"
#include "engine/data/Preferences.h"
#include "engine/data/Resources.h"
#include "engine/data/SaveGroup.h"
#include "engine/data/UnreadableValue.h"
#include "game/inventory/InventoryItemListRecord.h"
#include "game/inventory/InventorySave.h"
#include "game/managers/DataManager.h"

namespace game {

ENGINE_REGISTER_TYPE(InventoryManager)

namespace {

engine::PreferencesStore& Store() { return engine::Preferences::Current(); }

}  // namespace

void InventoryManager::Init() {
    engine::Runtime::Current().DontDestroyOnLoad(GetGameObject());
    // Must run before the currency move: Load clears the list, and the move needs to know whether
    // a currency entry was loaded.
    Load();
    MoveSavedCurrencyIntoItem();
}

// --- Catalogue -------------------------------------------------------------

const std::vector<ItemData*>& InventoryManager::ItemDatas() {
    // An empty catalogue is not remembered, so if the folder gave nothing, the next call loads it
    // again.
    if (!_loadedItemDatas.empty()) return _loadedItemDatas;
    _loadedItemDatas = engine::Resources::LoadAll<ItemData>(ItemDatasFolder);
    // Each definition is compared with the ones before it, so three that share an ID give three
    // warnings.
    for (size_t i = 0; i < _loadedItemDatas.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (_loadedItemDatas[j]->ID == _loadedItemDatas[i]->ID)
                engine::Log::Warning("item definitions '" + _loadedItemDatas[j]->ResourcePath() + "' and '" +
                                     _loadedItemDatas[i]->ResourcePath() + "' share the ID '" +
                                     _loadedItemDatas[i]->ID + "'; the first one is used");
    return _loadedItemDatas;
}

// The first definition in catalogue order wins. An unknown ID gives null, which the removing
// methods treat as a removable stack.
ItemData* InventoryManager::GetItemDataByID(const std::string& dataID) {
    for (ItemData* data : ItemDatas())
        if (data->ID == dataID) return data;
    return nullptr;
}

ItemData* InventoryManager::CurrencyItemData() {
    // Only a found definition is remembered; after a miss the next call searches again.
    if (!_currencyItemData) _currencyItemData = GetItemDataByID(CurrencyDataID);
    return _currencyItemData;
}

std::vector<ItemData*> InventoryManager::GetAllItemDatasByItemType(ItemTypes itemType,
                                                                   std::optional<ItemTypes> secondaryItemType) {
    std::vector<ItemData*> out;
    // One test per definition, so passing the same type twice does not list an item twice.
    for (ItemData* data : ItemDatas())
        if (data->Type == itemType || (secondaryItemType && data->Type == *secondaryItemType)) out.push_back(data);
    return out;
}

std::optional<IncrementalValue> InventoryManager::GetMinValueForAStat(int statNo, ItemTypes itemType,
                                                                      std::optional<ItemTypes> secondaryItemType) {
    return StatRange(statNo, itemType, secondaryItemType, false);
}

std::optional<IncrementalValue> InventoryManager::GetMaxValueForAStat(int statNo, ItemTypes itemType,
                                                                      std::optional<ItemTypes> secondaryItemType) {
    return StatRange(statNo, itemType, secondaryItemType, true);
}

// Finds the lowest or highest value of a stat among the kinds of one or two types. The result
// stays empty when no kind has the stat.
std::optional<IncrementalValue> InventoryManager::StatRange(int statNo, ItemTypes itemType,
                                                            std::optional<ItemTypes> secondaryItemType,
                                                            bool isMaximum) {
    std::optional<IncrementalValue> result;
    for (ItemData* data : GetAllItemDatasByItemType(itemType, secondaryItemType)) {
        // A minimum is read at level 0 and a maximum at the kind's own top level, so with
        // UpgradeMaxLevel 4 they come from levels 0 and 4. A negative maximum counts as 0 here,
        // and both then come from level 0.
        const int range = std::max(data->UpgradeMaxLevel, 0);
        const std::optional<IncrementalValue> value = data->GetStat(statNo, isMaximum ? range : 0, range);
        if (!value) continue;  // reported by GetStat
        if (!result) {
            result = value;
            continue;
        }
        // Compared in the kind of the running result; ties keep the earlier one.
        const bool isBetter = result->IsInteger()
                                  ? (isMaximum ? value->AsInt() > result->AsInt() : value->AsInt() < result->AsInt())
                                  : (isMaximum ? value->AsFloat() > result->AsFloat()
                                               : value->AsFloat() < result->AsFloat());
        if (isBetter) result = value;
    }
    return result;
}

// --- Adding ----------------------------------------------------------------

InventoryItemPtr InventoryManager::AddItemToInventory(const ItemData& itemData, int count, bool invokeCountChange) {
    return AddItemToInventory(itemData.ID, count, itemData.IsStackable, invokeCountChange);
}

// Stackable units join the first entry of their kind; everything else becomes a new entry with its
// own index. The returned pointer is the live entry in the list, not a copy.
InventoryItemPtr InventoryManager::AddItemToInventory(const std::string& itemDataID, int count, bool isStackable,
                                                      bool invokeCountChange) {
    // The record and the next unique index reach the store together.
    engine::SaveGroup group;
    InventoryItemPtr entry = isStackable ? FindFirstOfKind(itemDataID) : nullptr;
    if (entry) {
        entry->Count = SaturatingAdd(entry->Count, count);
        // A new entry raises no such event, as nobody can have subscribed to it yet;
        // OnInventoryUpdated below announces both cases.
        if (invokeCountChange) entry->OnCountChanged.Raise(entry->Count);
    } else {
        // The saved index is used when no entry holds it. If it is taken, the new entry goes after
        // the largest: with 1, 2 and 7 held and 2 saved, it gets 8. At the largest int there is no
        // room above, so a gap is searched instead.
        int candidate = SavedUniqueInventoryIndex();
        const auto holds = [&](const InventoryItemPtr& e) { return e->UniqueInventoryIndex == candidate; };
        if (std::any_of(_items.begin(), _items.end(), holds)) {
            int largest = candidate;
            for (const InventoryItemPtr& e : _items) largest = std::max(largest, e->UniqueInventoryIndex);
            candidate =
                largest < std::numeric_limits<int>::max() ? largest + 1 : SmallestFreeIndex();
        }
        entry = std::make_shared<InventoryItem>(itemDataID, candidate, count);
        _items.push_back(entry);
        // The index for the next new entry, so after 8 the store holds 9.
        SetSavedUniqueInventoryIndex(SaturatingAdd(candidate, 1));
    }
    Save();
    group.End();
    // Raised after the group has ended, so listeners run outside the grouped write.
    OnInventoryUpdated.Raise();
    return entry;
}

// --- Removing --------------------------------------------------------------

void InventoryManager::RemoveUniqueItemFromInventory(const InventoryItem& item, int count, bool invokeCountChange) {
    // Found by address, so a copy with the same ID ends in the error below.
    const auto it = FindEntry(item);
    if (it == _items.end()) {
        engine::Log::Error("InventoryManager: '" + item.UniqueID() + "' is not an entry of the inventory; nothing removed");
        return;
    }
    // A copy of the shared pointer keeps the entry alive when the list drops it, which matters
    // because item may refer to that very object.
    const InventoryItemPtr entry = *it;
    const ItemData* data = GetItemDataByID(entry->DataID);
    if (!data)
        engine::Log::Warning("InventoryManager: entry '" + entry->UniqueID() +
                             "' has no item definition; its units are removed as a removable stack");
    RemoveFromEntry(entry, count, data ? data->IsStackable : true, data ? data->IsRemoveable : true,
                    invokeCountChange);
}

// An ID that is not held does nothing and logs nothing, unlike the overload that takes an entry.
void InventoryManager::RemoveUniqueItemFromInventory(const std::string& itemID, int count) {
    if (const InventoryItemPtr entry = GetUniqueInventoryItem(itemID))
        RemoveUniqueItemFromInventory(*entry, count, true);
}

// Takes from the first entry of the kind only. Asking for 5 when that entry holds 3 uses it up and
// leaves further entries alone; RemoveItemsAcrossEntriesByDataID is the one that goes on to them.
void InventoryManager::RemoveItemFromInventoryByData(const ItemData& itemData, int count) {
    if (const InventoryItemPtr entry = FindFirstOfKind(itemData.ID))
        RemoveFromEntry(entry, count, itemData.IsStackable, itemData.IsRemoveable, true);
}

void InventoryManager::RemoveItemFromInventoryByDataID(const std::string& dataID, int count) {
    const InventoryItemPtr entry = FindFirstOfKind(dataID);
    if (!entry) return;
    const ItemData* data = GetItemDataByID(dataID);
    RemoveFromEntry(entry, count, data ? data->IsStackable : true, data ? data->IsRemoveable : true, true);
}

// The shared end of the removing methods: it lowers the count, tells subscribers, drops the entry
// if it is used up, saves, and announces the change.
void InventoryManager::RemoveFromEntry(const InventoryItemPtr& entry, int count, bool isStackable,
                                       bool isRemoveable, bool invokeCountChange) {
    bool isLeaving = isRemoveable;
    if (isStackable) {
        entry->Count = SaturatingAdd(entry->Count, -count);
        // Taking 2 from a stack of 5 leaves 3 and the entry stays. Taking all 5 drops it, unless
        // the kind is not removable: it then stays listed with 0.
        isLeaving = isRemoveable && entry->Count <= 0;
    } else {
        entry->Count = 0;  // an unstackable entry always goes whole
    }
    // Subscribers see the final count while the entry is still listed.
    if (invokeCountChange) entry->OnCountChanged.Raise(entry->Count);
    if (isLeaving) std::erase(_items, entry);
    Save();
    OnInventoryUpdated.Raise();
}

void InventoryManager::RemoveAllItemsFromInventory(bool removeMainCurrencyToo, bool removeEquipmentsToo) {
    RemoveAllItemsFromInventory(removeMainCurrencyToo, removeEquipmentsToo, {});
}

void InventoryManager::RemoveAllItemsFromInventory(bool removeMainCurrencyToo, bool removeEquipmentsToo,
                                                   const std::vector<std::string>& keptUniqueIDs) {
    // ClearEntry erases from _items, which would break a loop running over that list, so the loop
    // walks a copy.
    const std::vector<InventoryItemPtr> snapshot = _items;
    for (const InventoryItemPtr& entry : snapshot) {
        if (std::find(keptUniqueIDs.begin(), keptUniqueIDs.end(), entry->UniqueID()) != keptUniqueIDs.end())
            continue;
        const ItemData* data = GetItemDataByID(entry->DataID);
        const bool isEquipment = data && (data->Type == ItemTypes::Weapon || data->Type == ItemTypes::Armor);
        // Entries without a definition and removable stacks go. Weapons and armor that are not
        // removable stacks go only when asked for, and other unstackable or unremovable entries
        // stay.
        if (!data || (data->IsStackable && data->IsRemoveable) || (removeEquipmentsToo && isEquipment))
            ClearEntry(entry);
    }
    if (removeMainCurrencyToo)
        if (const InventoryItemPtr currency = FindFirstOfKind(CurrencyDataID)) ClearEntry(currency);
    // ClearEntry does not save, so one write here covers all the cleared entries.
    Save();
}

// Takes all of the count or nothing. A count of 0 or less is met already and gives true without a
// change.
bool InventoryManager::RemoveItemsAcrossEntriesByDataID(const std::string& dataID, int count) {
    if (count <= 0) return true;
    if (GetTotalCountByDataID(dataID) < count) {
        engine::Log::Error("InventoryManager: fewer than " + std::to_string(count) + " of '" + dataID +
                           "' held; nothing removed");
        return false;
    }
    const ItemData* data = GetItemDataByID(dataID);
    const bool isStackable = data ? data->IsStackable : true;
    const bool isRemoveable = data ? data->IsRemoveable : true;
    // RemoveFromEntry saves each time it is called; the group commits these saves together.
    engine::SaveGroup group;
    int left = count;
    // A snapshot: entries leave the list as they are used up.
    for (const InventoryItemPtr& entry : GetAllInventoryItemsByDataID(dataID)) {
        if (left <= 0) break;
        // A kind that is not removable can stay listed with 0 units, and such an entry has nothing
        // to give.
        if (entry->Count <= 0) continue;
        // With entries of 3 and 4 and a count of 5, the first gives 3 and the second 2, leaving 2
        // in the second.
        const int taken = std::min(left, entry->Count);
        RemoveFromEntry(entry, isStackable ? taken : entry->Count, isStackable, isRemoveable, true);
        left -= taken;
    }
    group.End();
    return true;
}

// Empties and drops an entry whatever its definition says. It neither saves nor raises
// OnInventoryUpdated, so the caller has to call Save. Subscribers hear of the 0 while the entry is
// still listed.
void InventoryManager::ClearEntry(const InventoryItemPtr& entry) {
    entry->Count = 0;
    entry->OnCountChanged.Raise(0);
    std::erase(_items, entry);
}

// --- Counting and finding --------------------------------------------------

int InventoryManager::GetTotalCountByDataID(const std::string& dataID) const {
    int total = 0;
    for (const InventoryItemPtr& e : _items)
        if (e->DataID == dataID) total += e->Count;
    return total;
}

int InventoryManager::GetTotalCountByItemType(ItemTypes itemType) {
    int total = 0;
    for (const ItemData* data : GetAllItemDatasByItemType(itemType)) total += GetTotalCountByDataID(data->ID);
    return total;
}

// Matches by the ID text, so it finds the live entry when a caller has only the ID or a copy. Null
// when it is not held.
InventoryItemPtr InventoryManager::GetUniqueInventoryItem(const std::string& itemID) const {
    for (const InventoryItemPtr& e : _items)
        if (e->UniqueID() == itemID) return e;
    return nullptr;
}

int InventoryManager::GetTotalCountOfAnUniqueItem(const std::string& itemID) const {
    const InventoryItemPtr entry = GetUniqueInventoryItem(itemID);
    return entry ? entry->Count : 0;
}

InventoryItemPtr InventoryManager::GetTheFirstUniqueInventoryItemByDataID(const std::string& dataID) const {
    return FindFirstOfKind(dataID);
}

// The vector is a new one but its pointers share the live entries, so it can be walked while
// entries leave the inventory.
std::vector<InventoryItemPtr> InventoryManager::GetAllInventoryItemsByDataID(const std::string& dataID) const {
    std::vector<InventoryItemPtr> out;
    for (const InventoryItemPtr& e : _items)
        if (e->DataID == dataID) out.push_back(e);
    return out;
}

std::vector<InventoryItemPtr> InventoryManager::GetAllInventoryItemsByItemType(ItemTypes itemType) {
    std::vector<InventoryItemPtr> out;
    for (const InventoryItemPtr& e : _items) {
        // The type is known only from the definition, so entries without one are left out.
        const ItemData* data = GetItemDataByID(e->DataID);
        if (data && data->Type == itemType) out.push_back(e);
    }
    return out;
}

// Compares addresses, not IDs, so only the listed object itself matches. Gives end() when it is
// not listed.
std::vector<InventoryItemPtr>::iterator InventoryManager::FindEntry(const InventoryItem& item) {
    return std::find_if(_items.begin(), _items.end(), [&](const InventoryItemPtr& e) { return e.get() == &item; });
}

int InventoryManager::SmallestFreeIndex() const {
    // Only reached once the indexes have run up to the largest whole number.
    std::vector<int> taken;
    for (const InventoryItemPtr& e : _items) taken.push_back(e->UniqueInventoryIndex);
    // The walk below relies on ascending order: it moves on from each number it meets and stops
    // growing at the first gap. Indexes 0, 1 and 3 give 2, and repeated indexes do no harm.
    std::sort(taken.begin(), taken.end());
    int free = 0;
    for (int index : taken)
        if (index == free) ++free;
    return free;
}

// First in list order, so additions to a stackable kind keep landing on the same entry.
InventoryItemPtr InventoryManager::FindFirstOfKind(const std::string& dataID) const {
    for (const InventoryItemPtr& e : _items)
        if (e->DataID == dataID) return e;
    return nullptr;
}

// --- Saved record ----------------------------------------------------------

int InventoryManager::SavedUniqueInventoryIndex() const {
    // Without a usable saved index, counting goes on after the last starting entry: if that has
    // index 3 the result is 4, and with no starting entries it is 1.
    const int fallback = startingInventory.empty() ? 1 : startingInventory.back().UniqueInventoryIndex + 1;
    const int saved = Store().GetInt(SavedUniqueIndexKey, fallback);
    return saved < 0 ? fallback : saved;
}

void InventoryManager::SetSavedUniqueInventoryIndex(int index) { Store().SetInt(SavedUniqueIndexKey, index); }

std::string InventoryManager::SavedInventoryJSON() const { return Store().GetString(SavedInventoryKey, ""); }

void InventoryManager::SetSavedInventoryJSON(const std::string& json) { Store().SetString(SavedInventoryKey, json); }

// Rebuilds the list from the saved record. A missing or empty record starts the starting inventory
// without a complaint, while an unreadable one is first put aside.
void InventoryManager::Load() {
    _isSaveHeldBack = false;
    _items.clear();
    // Comes before the entries are made, because starting afresh saves at once and that save reads
    // the index.
    CheckSavedUniqueIndex();
    // Read as a raw value so that a number stored under this key is told apart from a missing
    // record.
    const std::optional<engine::PreferenceValue> saved = Store().Get(SavedInventoryKey);
    const std::string* text = saved ? std::get_if<std::string>(&*saved) : nullptr;
    if (!saved || (text && text->empty())) {
        StartFromStartingInventory();
        return;
    }
    std::string fault =
        text ? InventoryItemListRecord::Fault(*text, "Items") : "a number, not a record text";
    InventorySave save;
    if (fault.empty()) {
        // A text that passed the check can still fail to read, and that is handled like any other
        // fault.
        if (engine::JsonRecord::Read(*text, save,
                                     std::string("saved \"") + SavedInventoryKey + "\"")) {
            // Each entry is made anew as a shared object. Nothing is saved here, since the list
            // now equals the record.
            for (InventoryItem& item : save.Items)
                _items.push_back(std::make_shared<InventoryItem>(item.DataID, item.UniqueInventoryIndex, item.Count));
            return;
        }
        fault = "it does not fit the inventory record";
    }
    // Without a copy the record must survive untouched: this run keeps its
    // inventory in memory only.
    _isSaveHeldBack = !engine::UnreadableValue::KeepAside(
        SavedInventoryKey, fault, "the inventory starts from the starting inventory");
    StartFromStartingInventory();
}

void InventoryManager::CheckSavedUniqueIndex() {
    const std::optional<engine::PreferenceValue> saved = Store().Get(SavedUniqueIndexKey);
    if (!saved) return;
    // Null when the stored value is of another type, which also decides between the two messages
    // below.
    const auto* index = std::get_if<int32_t>(&*saved);
    if (index && *index >= 0) return;
    // Kept aside; the next new entry then takes the index after the largest one held.
    engine::UnreadableValue::KeepAside(SavedUniqueIndexKey,
                                       index ? "a negative index" : "not a whole number",
                                       "new entries take the index after the largest one held");
}

// The entries are new objects built from the starting list, so later changes to counts do not
// alter that list.
void InventoryManager::StartFromStartingInventory() {
    _items.clear();
    for (const InventoryItem& item : startingInventory)
        _items.push_back(std::make_shared<InventoryItem>(item.DataID, item.UniqueInventoryIndex, item.Count));
    Save();
}

// Writes the whole list every time, so the record never depends on an earlier write. The index and
// the currency value go into the same group.
void InventoryManager::Save() {
    if (_isSaveHeldBack) return;  // reported when the record was loaded
    engine::SaveGroup group;
    InventorySave save;
    save.Items.reserve(_items.size());
    for (const InventoryItemPtr& e : _items) save.Items.emplace_back(e->DataID, e->UniqueInventoryIndex, e->Count);
    SetSavedInventoryJSON(engine::JsonRecord::Write(save));
    const int entryCount = static_cast<int>(_items.size());
    // Keeps the saved index from falling behind the number of entries: with 5 entries and a saved
    // 3 it becomes 5.
    if (SavedUniqueInventoryIndex() < entryCount) SetSavedUniqueInventoryIndex(entryCount);
    // The saved value follows the one balance, in the same commit.
    if (CurrencyItemData()) {
        // The balance is the total over all currency entries. The event is raised only when
        // FollowCurrencyItem returns true, and the whole step is skipped when the catalogue has no
        // currency item.
        const int balance = GetTotalCountByDataID(CurrencyDataID);
        if (DataManager::FollowCurrencyItem(balance)) DataManager::OnCurrencyUpdated().Raise(balance);
    }
}

// Runs at each start but acts only while no currency entry exists. A saved 250 becomes an entry of
// 250, and the next start finds that entry and stops.
void InventoryManager::MoveSavedCurrencyIntoItem() {
    const ItemData* currency = CurrencyItemData();
    if (!currency || FindFirstOfKind(CurrencyDataID)) return;
    const int saved = Store().GetInt(DataManager::PlayerPrefKeys::CurrencyKey, 0);
    if (saved <= 0) return;
    engine::Log::Info("InventoryManager: the saved currency value " + std::to_string(saved) +
                      " moves into the currency item");
    // Through the add, so the unique index and the saved value follow in one commit.
    AddItemToInventory(*currency, saved, false);
}

// Goes through Load again to build new entry objects. Pointers handed out earlier stay alive but
// are no longer listed, so whoever holds one must fetch the entry again.
void InventoryManager::Editor_ResetInventory() {
    _isSaveHeldBack = false;
    SetSavedInventoryJSON("");
    Load();
}

}  // namespace game
