#pragma once
#include <string>

namespace game {

// The saved records that are one list of item entries (DataID,
// UniqueInventoryIndex, Count) under a single member: the inventory ("Items")
// and what a spend area is still owed ("List").
class InventoryItemListRecord {
public:
    // Why the text is not such a record, in a few words; empty when it is.
    // Checked before reading, so that a bad record is reported in one line.
    static std::string Fault(const std::string& text, const std::string& listMember);

    // Copies an unreadable record aside under baseKey, then baseKey + "2",
    // "3", ... (a copy of the very same text is reused, never overwritten).
    // The key it is kept under, or empty when the store refused it.
    static std::string KeepUnreadable(const std::string& baseKey, const std::string& text);
};

}  // namespace game
