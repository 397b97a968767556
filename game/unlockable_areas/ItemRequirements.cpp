#include "game/unlockable_areas/ItemRequirements.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace game {

bool ItemRequirements::DecreaseTargetRequirementCount(InventoryItem& requirement,
                                                      int decreaseAmount) {
    const auto entry = std::find_if(List.begin(), List.end(),
                                    [&](const InventoryItem& e) { return &e == &requirement; });
    if (entry == List.end()) {
        engine::Log::Error("ItemRequirements: the requirement " + requirement.UniqueID() +
                           " to lower is not one of this list's entries");
        return false;
    }
    entry->Count -= decreaseAmount;
    if (entry->Count > 0) return false;
    List.erase(entry);
    return true;
}

InventoryItem* ItemRequirements::FindFirstByDataID(const std::string& dataID) {
    for (InventoryItem& e : List)
        if (e.DataID == dataID) return &e;
    return nullptr;
}

const InventoryItem* ItemRequirements::FindFirstByDataID(const std::string& dataID) const {
    for (const InventoryItem& e : List)
        if (e.DataID == dataID) return &e;
    return nullptr;
}

int ItemRequirements::OwedCount(const std::string& dataID) const {
    int owed = 0;
    for (const InventoryItem& e : List)
        if (e.DataID == dataID && e.Count > 0) owed += e.Count;
    return owed;
}

}  // namespace game
