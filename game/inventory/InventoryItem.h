#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/TypeInfo.h"

namespace game {

// An item id with an amount: an inventory entry, and everywhere else the
// plain pair of item kind and count (requirements, prizes, salvage results).
// Only the three saved fields are part of the record.
class InventoryItem {
public:
    std::string DataID;
    // Tells entries of the inventory apart.
    int UniqueInventoryIndex = 0;
    int Count = 0;
    // The new count, raised by the inventory's notifying operations.
    engine::Event<int> OnCountChanged;

    static constexpr const char* LevelKeySuffix = "_Level";

    InventoryItem() = default;
    InventoryItem(std::string dataID, int uniqueInventoryIndex, int count)
        : DataID(std::move(dataID)), UniqueInventoryIndex(uniqueInventoryIndex), Count(count) {}

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("DataID", &InventoryItem::DataID)
            .Field("UniqueInventoryIndex", &InventoryItem::UniqueInventoryIndex)
            .Field("Count", &InventoryItem::Count);
    }

    // DataID + "_" + UniqueInventoryIndex: how one particular entry is named.
    std::string UniqueID() const;
    // The entry's own level (0-based), saved under UniqueID + "_Level" and
    // kept when the entry leaves the inventory.
    int Level() const;
    void SetLevel(int level);
};

// a + b held within the whole numbers a saved count can take: counts, unique
// indexes and levels stop at the largest (or smallest) instead of wrapping.
inline int SaturatingAdd(int a, int b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Inventory entries are shared with the screens that show them, so an entry
// that leaves the inventory stays valid for whoever still holds it.
using InventoryItemPtr = std::shared_ptr<InventoryItem>;

}  // namespace game
