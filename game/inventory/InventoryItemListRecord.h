#pragma once
#include <string>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "game/inventory/InventoryItem.h"

namespace game {

// The saved records that are one list of item entries (DataID,
// UniqueInventoryIndex, Count) under a single member: the inventory ("Items"),
// what a spend area is still owed and the loot an opened chest still owes
// ("List"). Counts and indexes are never negative. An unreadable record is
// kept aside with engine::UnreadableValue.
// Such a record under "List", as it is read back from the store.
struct SavedItemList {
    std::vector<InventoryItem> List;

    static void Reflect(engine::TypeBuilder& t) { t.Field("List", &SavedItemList::List); }
};

class InventoryItemListRecord {
public:
    // Why the text is not such a record, in a few words; empty when it is.
    // Checked before reading, so that a bad record is reported in one line.
    static std::string Fault(const std::string& text, const std::string& listMember);
};

}  // namespace game
