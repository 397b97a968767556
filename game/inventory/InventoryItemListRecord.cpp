/*
 * Checks the text of a saved item list strictly and names the first thing wrong with it. Fault
 * parses the text, checks the root and its one list, then passes each element to EntryFault, where
 * an empty result means a good entry. It builds no items: InventoryManager::Load calls it first
 * and reads the record only when the result is empty.
 */
#include "game/inventory/InventoryItemListRecord.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "engine/data/Json.h"

namespace game {

namespace {

// A missing member arrives as null and fails like a wrong type. A whole number beyond 32 bits,
// such as 2147483648, fails too, since it would not fit an int.
bool IsInt32(const engine::Value* v) {
    return v && v->IsInt() && v->AsInt() >= std::numeric_limits<int32_t>::min() &&
           v->AsInt() <= std::numeric_limits<int32_t>::max();
}

// What keeps one entry from being read back exactly, or empty.
std::string EntryFault(const engine::Value& entry) {
    if (!entry.IsObject()) return "not an object";
    // Saving writes only these three members, so an unknown one would be lost at the next save.
    for (const auto& [member, value] : entry.AsObject())
        if (member != "DataID" && member != "UniqueInventoryIndex" && member != "Count")
            return "unknown member '" + member + "'";
    const engine::Value* id = entry.Find("DataID");
    if (!id || !id->IsString()) return "DataID is missing or not a text";
    if (!IsInt32(entry.Find("UniqueInventoryIndex"))) return "UniqueInventoryIndex is missing or not a whole number";
    if (!IsInt32(entry.Find("Count"))) return "Count is missing or not a whole number";
    // IsInt32 has passed for both members by now, so Find cannot give null here. A count of 0 is
    // accepted.
    if (entry.Find("Count")->AsInt() < 0) return "Count is negative";
    if (entry.Find("UniqueInventoryIndex")->AsInt() < 0) return "UniqueInventoryIndex is negative";
    return {};
}

}  // namespace

std::string InventoryItemListRecord::Fault(const std::string& text, const std::string& listMember) {
    std::string error;
    const std::optional<engine::Value> root = engine::Json::Parse(text, error);
    if (!root) return "not JSON: " + error;
    if (!root->IsObject()) return "not a JSON object";
    for (const auto& [member, value] : root->AsObject())
        if (member != listMember) return "unknown member '" + member + "'";
    const engine::Value* list = root->Find(listMember);
    if (!list || !list->IsArray()) return listMember + " is missing or not a list";
    for (size_t i = 0; i < list->Size(); ++i) {
        const std::string fault = EntryFault(list->AsArray()[i]);
        if (!fault.empty()) return listMember + "[" + std::to_string(i) + "]: " + fault;
    }
    return {};
}

}  // namespace game
