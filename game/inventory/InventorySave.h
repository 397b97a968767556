#pragma once
#include <vector>

#include "engine/core/TypeInfo.h"
#include "game/inventory/InventoryItem.h"

namespace game {

// The saved inventory record: the entries in list order, as compact JSON
// {"Items":[{"DataID":..,"UniqueInventoryIndex":..,"Count":..},...]}.
class InventorySave {
public:
    std::vector<InventoryItem> Items;

    static void Reflect(engine::TypeBuilder& t) { t.Field("Items", &InventorySave::Items); }
};

}  // namespace game
