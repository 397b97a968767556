#pragma once
#include <string>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "game/inventory/InventoryItem.h"

namespace game {

// What is still owed at a spend area: (item id, unique index, remaining count)
// entries in payment order. An entry leaves the list when its count reaches 0,
// so the list always holds exactly what is owed and an empty list means done.
// Saved as compact JSON {"List":[{"DataID":..,"UniqueInventoryIndex":..,"Count":..},...]}.
class ItemRequirements {
public:
    std::vector<InventoryItem> List;

    static void Reflect(engine::TypeBuilder& t) { t.Field("List", &ItemRequirements::List); }

    // Lowers that very entry of the list by decreaseAmount; true when it then
    // reaches 0 or less and so leaves the list. An entry that is not one of
    // this list's is refused with an error line.
    bool DecreaseTargetRequirementCount(InventoryItem& requirement, int decreaseAmount);

    // The first entry of the kind, or null.
    InventoryItem* FindFirstByDataID(const std::string& dataID);
    const InventoryItem* FindFirstByDataID(const std::string& dataID) const;
    // Units of the kind still owed over all its entries.
    int OwedCount(const std::string& dataID) const;
    bool IsEmpty() const { return List.empty(); }
};

}  // namespace game
