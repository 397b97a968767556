/*
 * Finds, totals and lowers the owed entries: lookups go by kind and take the first match in list
 * order, while lowering works on one exact entry.
 */
#include "game/unlockable_areas/ItemRequirements.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace game {

bool ItemRequirements::DecreaseTargetRequirementCount(InventoryItem& requirement,
                                                      int decreaseAmount) {
    // Compares addresses, not ids, since two entries may share a DataID. A copy of an entry is
    // therefore refused.
    const auto entry = std::find_if(List.begin(), List.end(),
                                    [&](const InventoryItem& e) { return &e == &requirement; });
    if (entry == List.end()) {
        engine::Log::Error("ItemRequirements: the requirement " + requirement.UniqueID() +
                           " to lower is not one of this list's entries");
        return false;
    }
    entry->Count -= decreaseAmount;
    if (entry->Count > 0) return false;
    // Lowering 3 by 5 gives -2 and drops the entry; the excess is not reported. The caller's
    // reference must not be used after this.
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

void ItemRequirements::CheckCounts(const ItemRequirements& set, engine::ReadContext& context) {
    for (size_t i = 0; i < set.List.size(); ++i) {
        if (set.List[i].Count > 0) continue;
        engine::ReadContext::Scope list(context, "List");
        engine::ReadContext::Scope entry(context, i);
        engine::ReadContext::Scope count(context, "Count");
        context.Error("a requirement count must be above 0, got " +
                      std::to_string(set.List[i].Count) + " (" + set.List[i].DataID + ")");
    }
}

int ItemRequirements::OwedCount(const std::string& dataID) const {
    int owed = 0;
    // Entries of one kind add up, 3 and 2 owing 5, and one at 0 or below is skipped so that it
    // cannot reduce the sum.
    for (const InventoryItem& e : List)
        if (e.DataID == dataID && e.Count > 0) owed += e.Count;
    return owed;
}

}  // namespace game
