// The readers of the saved item lists (the inventory's "Items" and what a
// spend area is still owed, "List") on any text. A text the fault check passes must read into
// its record without an error, and the record must write a text that reads
// back to the same entries; a text it refuses is copied aside intact.
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/data/JsonRecord.h"
#include "engine/data/Preferences.h"
#include "engine/data/UnreadableValue.h"
#include "fuzz/FuzzSupport.h"
#include "game/inventory/InventoryItemListRecord.h"
#include "game/inventory/InventorySave.h"

namespace {

bool SameEntries(const std::vector<game::InventoryItem>& a,
                 const std::vector<game::InventoryItem>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].DataID != b[i].DataID || a[i].UniqueInventoryIndex != b[i].UniqueInventoryIndex ||
            a[i].Count != b[i].Count)
            return false;
    return true;
}

template <class Record>
void CheckRecord(const std::string& text, const std::string& member,
                 std::vector<game::InventoryItem> Record::*list) {
    const std::string fault = game::InventoryItemListRecord::Fault(text, member);
    Record record;
    const bool isRead = engine::JsonRecord::Read(text, record, "fuzz");
    if (!fault.empty()) {
        // What the game does with a record it cannot read: keep it aside.
        engine::Preferences::Current().SetString("Fuzz", text);
        const std::string key = engine::UnreadableValue::Copy("Fuzz");
        fuzz::Expect(!key.empty(), "an unreadable record is not kept aside", text);
        fuzz::Expect(engine::Preferences::Current().GetString(key) == text, "the kept copy differs",
                     text);
        return;
    }
    fuzz::Expect(isRead, "a record the fault check passes does not read (" + member + ")", text);
    const std::string written = engine::JsonRecord::Write(record);
    fuzz::Expect(game::InventoryItemListRecord::Fault(written, member).empty(),
                 "the written record fails the fault check: " + written, text);
    Record back;
    fuzz::Expect(engine::JsonRecord::Read(written, back, "fuzz"),
                 "the written record does not read: " + written, text);
    fuzz::Expect(SameEntries(record.*list, back.*list),
                 "the written record reads back otherwise: " + written, text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string text = fuzz::Text(data, size);
    engine::Runtime runtime;  // its preferences store is in memory
    CheckRecord<game::InventorySave>(text, "Items", &game::InventorySave::Items);
    CheckRecord<game::SavedItemList>(text, "List", &game::SavedItemList::List);
    return 0;
}
