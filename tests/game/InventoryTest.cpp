/*
 * Checks how an inventory adds, stacks, removes, prices and saves its entries, and how it recovers
 * from saved data it cannot read. MakeInventory wakes a manager, which loads the record from the
 * current preferences store or falls back to the starting list; later changes are written back to
 * that store. A test that plants saved data therefore writes it after creating the Runtime and
 * before making the inventory. Recorder notes the notifications together with the state at that
 * moment, so that their order can be compared as text. The last test walks the shipped item
 * definitions instead of the fixture's.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "CommitRecordingStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/JsonRecord.h"
#include "engine/data/MemoryPreferencesStore.h"
#include "engine/data/Preferences.h"
#include "engine/data/Resources.h"
#include "engine/data/SqlitePreferencesStore.h"
#include "game/inventory/ArmorData.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventorySave.h"
#include "game/inventory/WeaponData.h"

using namespace game;
using engine::LogLevel;
namespace fs = std::filesystem;

namespace {

// The numbers expected below rest on the definitions in kFixture; only the catalogue test at the
// end reads kContent.
const fs::path kFixture = fs::path(TIDEHOLD_SOURCE_DIR) / "tests/game/fixture/inventory";
const fs::path kContent = fs::path(TIDEHOLD_SOURCE_DIR) / "content";

// Looked up on every call, because some tests install another store midway and a kept reference
// would still mean the replaced one.
engine::PreferencesStore& Store() { return engine::Preferences::Current(); }

// An inventory on its own object, woken after its starting inventory is set,
// as a level's content would build it.
InventoryManager* MakeInventory(engine::Runtime& rt, std::vector<InventoryItem> starting = {}) {
    engine::GameObject* object = rt.CreateObject("Inventory");
    object->SetActive(false);
    auto* inventory = object->AddComponent<InventoryManager>();
    inventory->startingInventory = std::move(starting);
    // Loading happens here. A readable saved record wins over startingInventory, and without a
    // record the starting list is saved at once, so whatever a test wants to be found must be in
    // the store before this line.
    object->SetActive(true);
    return inventory;
}

// Gives one text per entry in list order: the data id, the unique index and the count, so ten
// units of Wood under index 1 read "Wood_1x10". A count below zero keeps its sign, as in
// "Currency_1x-5".
std::vector<std::string> UniqueIds(const InventoryManager& inventory) {
    std::vector<std::string> out;
    for (const InventoryItemPtr& e : inventory.Items()) out.push_back(e->UniqueID() + "x" + std::to_string(e->Count));
    return out;
}

class InventoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearCapture();
        engine::Resources::SetContentRoot(kFixture);
    }
    InventoryManager& Inv() { return *_inventory; }
    // Kept apart from SetUp so that a test can fill the store first. Inv() dereferences the
    // pointer set here and must not be called earlier.
    void Make(std::vector<InventoryItem> starting = {}) { _inventory = MakeInventory(rt, std::move(starting)); }

    engine::Runtime rt;

private:
    InventoryManager* _inventory = nullptr;
};

// Records notifications in the order they arrive, with what the inventory and
// its saved record looked like at that moment.
struct Recorder {
    std::vector<std::string> lines;

    void Watch(InventoryManager& inventory) {
        // The handler holds this recorder and the inventory by reference, so both have to outlive
        // the notifications. It reads the saved text during the call, which shows whether saving
        // came first.
        inventory.OnInventoryUpdated.Subscribe([this, &inventory] {
            lines.push_back("updated saved=" + inventory.SavedInventoryJSON());
        });
    }
    void Watch(InventoryManager& inventory, const InventoryItemPtr& entry) {
        // A plain pointer is enough, since the entry raises the event itself. Capturing the handle
        // would make the entry's own event keep the entry alive.
        InventoryItem* raw = entry.get();
        entry->OnCountChanged.Subscribe([this, &inventory, raw](int count) {
            // Looked up while the notification runs, so a line ending in "listed" proves the entry
            // had not yet been taken out when its count changed.
            const bool isListed = inventory.GetUniqueInventoryItem(raw->UniqueID()) != nullptr;
            lines.push_back(raw->UniqueID() + " count " + std::to_string(count) + (isListed ? " listed" : " gone"));
        });
    }
};

}  // namespace

TEST_F(InventoryTest, StackingGrowsOneEntryUnlessTheCallerAsksForANewOne) {
    Make();
    Recorder rec;
    InventoryItemPtr wood = Inv().AddItemToInventory(*Inv().GetItemDataByID("Wood"), 5, true);
    EXPECT_EQ(wood->UniqueInventoryIndex, 1);
    rec.Watch(Inv(), wood);
    // 5 + 3 = 8 is announced; the next call makes 8 + 2 = 10 without a word, because its last
    // argument is false. The recorder thus holds one line while the stack holds ten.
    EXPECT_EQ(Inv().AddItemToInventory("Wood", 3, true, true), wood);
    EXPECT_EQ(Inv().AddItemToInventory("Wood", 2, true, false), wood);  // silent for the entry
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"Wood_1 count 8 listed"}));
    EXPECT_EQ(UniqueIds(Inv()), (std::vector<std::string>{"Wood_1x10"}));

    // The id overload follows its argument, not the definition.
    InventoryItemPtr second = Inv().AddItemToInventory("Wood", 4, false, true);
    // The third argument asks for a separate entry even though Wood can stack. Totals run over
    // both entries, 10 + 4 = 14, and having enough includes the exact amount: 14 passes and 15
    // does not.
    EXPECT_NE(second, wood);
    EXPECT_EQ(Inv().GetTotalCountByDataID("Wood"), 14);
    EXPECT_EQ(Inv().GetAllInventoryItemsByDataID("Wood").size(), 2u);
    EXPECT_TRUE(Inv().IsHaveEnoughItemCountByDataID("Wood", 14));
    EXPECT_FALSE(Inv().IsHaveEnoughItemCountByDataID("Wood", 15));
    EXPECT_EQ(Inv().GetTotalCountByItemType(ItemTypes::Other), 14);

    // Zero units of a new kind still make an entry.
    InventoryItemPtr none = Inv().AddItemToInventory("Relic", 0, true, true);
    // An entry at zero is listed like the others, which makes three with the two of Wood.
    EXPECT_EQ(none->Count, 0);
    EXPECT_EQ(Inv().GetTotalCountOfAnUniqueItem(none->UniqueID()), 0);
    EXPECT_EQ(Inv().Items().size(), 3u);
}

TEST_F(InventoryTest, UniqueIndexesStartAfterTheStartingInventory) {
    // Each starting item is a data id, a unique index and a count. The largest index is 5, so the
    // next one is 6; handing out 6 and 7 leaves 8 in the store.
    Make({{"Wood", 3, 1}, {"Relic", 4, 1}, {"Relic", 5, 1}});
    EXPECT_EQ(Inv().SavedUniqueInventoryIndex(), 6);
    EXPECT_EQ(Inv().AddItemToInventory("Relic", 1, false, false)->UniqueInventoryIndex, 6);
    EXPECT_EQ(Inv().AddItemToInventory("Relic", 1, false, false)->UniqueInventoryIndex, 7);
    EXPECT_EQ(Store().GetInt(InventoryManager::SavedUniqueIndexKey), 8);
}

TEST_F(InventoryTest, SavedNextIndexAlreadyHeldMovesPastTheLargestIndex) {
    Store().SetInt(InventoryManager::SavedUniqueIndexKey, 5);
    Make({{"Relic", 1, 1}, {"Relic", 2, 1}, {"Relic", 3, 1}, {"Relic", 4, 1}, {"Relic", 5, 1}});
    // The saved next index, 5, belongs to a starting entry, so the new one takes the largest index
    // plus one, 6, and 7 is saved as the next.
    EXPECT_EQ(Inv().AddItemToInventory("Relic", 1, false, false)->UniqueInventoryIndex, 6);
    EXPECT_EQ(Inv().SavedUniqueInventoryIndex(), 7);
    // A held saved index jumps past the largest index, not to the next free one.
    Store().SetInt(InventoryManager::SavedUniqueIndexKey, 3);
    // The store was changed while the inventory was running, and the add still obeys it: the index
    // is read anew for each new entry. 3 is held and the largest is now 6, so the entry gets 7.
    EXPECT_EQ(Inv().AddItemToInventory("Relic", 1, false, false)->UniqueInventoryIndex, 7);
    EXPECT_EQ(Inv().SavedUniqueInventoryIndex(), 8);
}

TEST_F(InventoryTest, UnstackableEntriesAlwaysLeaveWhole) {
    Make();
    InventoryItemPtr a = Inv().AddItemToInventory("Relic", 3, false, false);
    InventoryItemPtr b = Inv().AddItemToInventory("Relic", 1, false, false);
    a->SetLevel(2);
    Recorder rec;
    rec.Watch(Inv(), a);
    // One of three units is asked for, but an unstackable entry cannot be split: its count goes
    // straight from 3 to 0 and it leaves. The notification comes while it is still listed.
    Inv().RemoveUniqueItemFromInventory(*a, 1, true);
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"Relic_1 count 0 listed"}));
    EXPECT_EQ(Inv().GetUniqueInventoryItem("Relic_1"), nullptr);
    EXPECT_EQ(a->Count, 0);  // the caller's handle stays valid
    // The removed entry's level stays saved under its unique id.
    EXPECT_EQ(Store().GetInt("Relic_1_Level", -1), 2);

    // Taking 3 by id removes one whole entry, never several.
    Inv().AddItemToInventory("Relic", 1, false, false);
    // The entry added just before got index 3, as index 1 is not handed out again. The request
    // takes the first match, Relic_2, which is b, and leaves Relic_3 alone although three units
    // were asked for.
    Inv().RemoveItemFromInventoryByDataID("Relic", 3);
    EXPECT_EQ(UniqueIds(Inv()), (std::vector<std::string>{"Relic_3x1"}));
    EXPECT_EQ(b->Count, 0);
}

TEST_F(InventoryTest, NonRemovableEntriesStayListedAtZeroAndBelow) {
    Make({{"Currency", 1, 10}});
    InventoryItemPtr currency = Inv().GetTheFirstUniqueInventoryItemByDataID("Currency");
    Recorder rec;
    rec.Watch(Inv(), currency);
    // The fixture's currency is not removable, so 10 - 10 = 0 keeps it listed, and taking 5 more
    // leaves a debt of -5 instead of stopping at zero.
    Inv().RemoveItemFromInventoryByDataID("Currency", 10);
    Inv().RemoveItemFromInventoryByData(*Inv().CurrencyItemData(), 5);
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"Currency_1 count 0 listed", "Currency_1 count -5 listed"}));
    EXPECT_EQ(UniqueIds(Inv()), (std::vector<std::string>{"Currency_1x-5"}));

    // A removable stack leaves once it reaches zero; an entry without a
    // definition is treated the same way.
    Inv().AddItemToInventory("Wood", 2, true, false);
    Inv().AddItemToInventory("Ghost", 2, true, false);
    Inv().RemoveItemFromInventoryByDataID("Wood", 1);
    EXPECT_EQ(Inv().GetTotalCountByDataID("Wood"), 1);
    // Indexes are shared by all kinds of item: the currency holds 1, Wood got 2 and Ghost 3. Wood
    // is down to one unit here, so taking one more empties the stack and removes it.
    Inv().RemoveUniqueItemFromInventory("Wood_2", 1);
    Inv().RemoveUniqueItemFromInventory("Ghost_3", 2);
    EXPECT_EQ(UniqueIds(Inv()), (std::vector<std::string>{"Currency_1x-5"}));
}

TEST_F(InventoryTest, RemovingWhatIsNotThereChangesAndRaisesNothing) {
    Make({{"Wood", 1, 4}});
    // Kept for comparison after the failed removals, to show that they do not rewrite the record
    // either.
    const std::string saved = Inv().SavedInventoryJSON();
    Recorder rec;
    rec.Watch(Inv());
    Inv().RemoveUniqueItemFromInventory("Wood_9", 1);
    Inv().RemoveItemFromInventoryByDataID("Relic", 1);
    Inv().RemoveItemFromInventoryByData(*Inv().GetItemDataByID("Relic"), 1);
    // It has the same id, index and count as the live entry and is still refused, so a removal
    // goes by the object itself and not by equal values.
    InventoryItem stranger{"Wood", 1, 4};  // a plain pair, not the live entry
    Inv().RemoveUniqueItemFromInventory(stranger, 1, true);
    EXPECT_TRUE(engine::Log::Contains("'Wood_1' is not an entry of the inventory", LogLevel::Error));
    EXPECT_TRUE(rec.lines.empty());
    EXPECT_EQ(Inv().SavedInventoryJSON(), saved);
    EXPECT_EQ(Inv().GetTotalCountByDataID("Wood"), 4);
}

TEST(InventoryBulkClear, KeepsTheMainCurrencyAndUnstackableNonEquipment) {
    engine::Resources::SetContentRoot(kFixture);
    struct Case {
        bool removeCurrency, removeEquipment;
        std::vector<std::string> survivors;
    };
    // Relic survives all four cases, being unstackable but not equipment. Wood, which stacks, and
    // Ghost, which has no definition, go in all four. The two flags decide only about the currency
    // and about the sword and shield.
    const std::vector<Case> cases = {
        {false, true, {"Currency_1x50", "Relic_3x1"}},
        {true, false, {"Relic_3x1", "Sword_4x1", "Shield_5x1"}},
        {false, false, {"Currency_1x50", "Relic_3x1", "Sword_4x1", "Shield_5x1"}},
        {true, true, {"Relic_3x1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.removeCurrency) + std::to_string(c.removeEquipment));
        engine::Runtime run;
        InventoryManager* inventory = MakeInventory(run, {{"Currency", 1, 50},
                                                          {"Wood", 2, 5},
                                                          {"Relic", 3, 1},
                                                          {"Sword", 4, 1},
                                                          {"Shield", 5, 1},
                                                          {"Ghost", 6, 2}});
        Recorder rec;
        rec.Watch(*inventory);
        // Subscribed before the clear, while the entries are still in the list; afterwards the
        // removed ones could no longer be reached through it.
        for (const InventoryItemPtr& e : inventory->Items()) rec.Watch(*inventory, e);
        inventory->RemoveAllItemsFromInventory(c.removeCurrency, c.removeEquipment);
        EXPECT_EQ(UniqueIds(*inventory), c.survivors);
        for (const std::string& line : rec.lines) {
            EXPECT_EQ(line.find("updated"), std::string::npos) << "a bulk clear raises no OnInventoryUpdated";
            EXPECT_NE(line.find("count 0 listed"), std::string::npos) << line;
        }
        // Each removed entry reports once and the survivors stay silent. With {false, true}, two
        // of the six remain, so four lines are expected.
        EXPECT_EQ(rec.lines.size(), 6 - c.survivors.size());
        // The record holds exactly the survivors.
        InventorySave saved;
        // Read back from the saved text, because a clear that changed only the list in memory
        // would pass the checks above.
        ASSERT_TRUE(engine::JsonRecord::Read(inventory->SavedInventoryJSON(), saved, "test"));
        EXPECT_EQ(saved.Items.size(), c.survivors.size());
    }
}

TEST_F(InventoryTest, NotificationsComeCountFirstThenTheSavedUpdate) {
    Make();
    Recorder rec;
    rec.Watch(Inv());
    InventoryItemPtr wood = Inv().AddItemToInventory("Wood", 2, true, true);  // new: no count change
    rec.Watch(Inv(), wood);
    Inv().AddItemToInventory("Wood", 1, true, true);
    // 3 - 3 = 0: first the count is announced, with the entry still listed, then it is removed and
    // saved, and only then comes the update, whose text already shows an empty list.
    Inv().RemoveUniqueItemFromInventory(*wood, 3, true);
    // This entry is not watched, so it adds only update lines. Its index is 2, since the 1 of the
    // removed Wood is not reused.
    Inv().AddItemToInventory("Relic", 1, false, true);
    Inv().RemoveUniqueItemFromInventory(*Inv().Items().front(), 1, false);
    // The texts are compared whole, so they also fix the order of the fields and the absence of
    // spaces in the saved record.
    const std::vector<std::string> expected = {
        R"(updated saved={"Items":[{"DataID":"Wood","UniqueInventoryIndex":1,"Count":2}]})",
        "Wood_1 count 3 listed",
        R"(updated saved={"Items":[{"DataID":"Wood","UniqueInventoryIndex":1,"Count":3}]})",
        "Wood_1 count 0 listed",
        R"(updated saved={"Items":[]})",
        R"(updated saved={"Items":[{"DataID":"Relic","UniqueInventoryIndex":2,"Count":1}]})",
        R"(updated saved={"Items":[]})",
    };
    EXPECT_EQ(rec.lines, expected);
}

TEST_F(InventoryTest, SellPriceAddsHalfTheBasePerLevelRoundedHalfToEven) {
    struct Case {
        int base, level, price;
    };
    // The price is base + base / 2 * level. Ties go to the even neighbour: 5 at level 1 is 7.5 and
    // gives 8, 3 is 4.5 and gives 4, 7 is 10.5 and gives 10, 9 is 13.5 and gives 14. Plain
    // rounding up would fail on 3 and 7.
    const std::vector<Case> cases = {{10, 0, 10}, {10, 1, 15}, {10, 2, 20}, {10, 3, 25}, {5, 1, 8},
                                     {3, 1, 4},   {7, 1, 10},  {9, 1, 14},  {0, 5, 0}};
    for (const Case& c : cases) {
        ItemData data;
        data.SetSellAndSalvage(c.base, 0.5f);
        EXPECT_EQ(data.CalculateSellPrice(c.level), c.price) << c.base << " at level " << c.level;
    }
}

TEST_F(InventoryTest, SalvageReturnsAShareOfWhatTheUpgradesCostRoundedUp) {
    Make();
    const ItemData* hammer = Inv().GetItemDataByID("Hammer");
    ASSERT_NE(hammer, nullptr);
    // Wood costs 3, 4, 6, 8 for levels 0..3; the relic 1 per level.
    const std::vector<std::pair<int, std::vector<int>>> table = {
        {0, {0, 0}}, {1, {2, 1}}, {2, {4, 1}}, {3, {7, 2}}, {4, {11, 2}}};
    // Half of the summed cost comes back, rounded up once. At level 3 the wood cost 3 + 4 + 6 =
    // 13, half is 6.5, so 7 return. The relic at level 2 shows that rounding follows the sum: 1 +
    // 1 = 2 gives 1, while rounding each half would give 2.
    for (const auto& [level, counts] : table) {
        const std::vector<InventoryItem> pairs = hammer->CalculateSalvage(level);
        // Both materials are listed at every level, at level 0 with a count of zero, so callers
        // can rely on their positions.
        ASSERT_EQ(pairs.size(), 2u);
        EXPECT_EQ(pairs[0].DataID, "Wood");
        EXPECT_EQ(pairs[1].DataID, "Relic");
        EXPECT_EQ((std::vector<int>{pairs[0].Count, pairs[1].Count}), counts) << "level " << level;
    }
}

TEST_F(InventoryTest, IsUnlockedOnlyAtExactlyOne) {
    Make();
    ItemData* wood = Inv().GetItemDataByID("Wood");    // unlocked by default
    ItemData* relic = Inv().GetItemDataByID("Relic");  // locked by default
    EXPECT_TRUE(wood->IsUnlocked());
    EXPECT_FALSE(relic->IsUnlocked());
    // Once a value is saved it overrides the default in both directions, and anything other than 1
    // means locked, including 2 and -1.
    for (int saved : {0, 2, -1, 1}) {
        Store().SetInt("Wood_ItemUnlocked", saved);
        Store().SetInt("Relic_ItemUnlocked", saved);
        EXPECT_EQ(wood->IsUnlocked(), saved == 1) << saved;
        EXPECT_EQ(relic->IsUnlocked(), saved == 1) << saved;
    }
    relic->SetIsUnlocked(false);
    // The fallback of -7 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Store().GetInt("Relic_ItemUnlocked", -7), 0);
    relic->SetIsUnlocked(true);
    EXPECT_EQ(Store().GetInt("Relic_ItemUnlocked", -7), 1);
}

TEST_F(InventoryTest, EquipmentStatsAndStatRanges) {
    Make();
    // The cast also proves that the definition was loaded as a weapon; a plain item would give
    // null here and stop the test.
    auto* sword = dynamic_cast<WeaponData*>(Inv().GetItemDataByID("Sword"));
    auto* shield = dynamic_cast<ArmorData*>(Inv().GetItemDataByID("Shield"));
    ASSERT_TRUE(sword && shield);
    EXPECT_FLOAT_EQ(sword->DamageValue(-1), 20);  // at its rung, BaseStatLevel 1
    EXPECT_FLOAT_EQ(sword->DamageValue(2), 30);
    EXPECT_FLOAT_EQ(shield->HealthValue(-1), 50);

    // The range comes from the definitions and not from owned entries: this inventory holds no
    // weapon at all, as the last check shows. It spans both types and every level, from the
    // shield's lowest to the sword's highest.
    const auto min = Inv().GetMinValueForAStat(0, ItemTypes::Weapon, ItemTypes::Armor);
    const auto max = Inv().GetMaxValueForAStat(0, ItemTypes::Weapon, ItemTypes::Armor);
    ASSERT_TRUE(min && max);
    EXPECT_FLOAT_EQ(min->AsFloat(), 5);   // the shield at level 0
    EXPECT_FLOAT_EQ(max->AsFloat(), 30);  // the sword at its maximum level 2
    // Where no item offers the stat the result is empty rather than 0, which could be mistaken for
    // a real value.
    EXPECT_FALSE(Inv().GetMaxValueForAStat(0, ItemTypes::Exp).has_value());
    EXPECT_EQ(Inv().GetAllItemDatasByItemType(ItemTypes::Weapon, ItemTypes::Armor).size(), 2u);
    EXPECT_EQ(Inv().GetAllInventoryItemsByItemType(ItemTypes::Weapon).size(), 0u);
}

// --- Saved record ----------------------------------------------------------

class InventorySaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearCapture();
        engine::Resources::SetContentRoot(kFixture);
        // Process id and test name keep tests that run side by side out of each other's database.
        // Whatever an interrupted run left under the same name is removed before the test starts.
        _dir = fs::temp_directory_path() / ("tidehold-inventory-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }
    fs::path File() const { return _dir / "prefs.sqlite"; }
    // Call it once a Runtime exists and before the inventory is made, because the inventory loads
    // as it wakes. A second call in a new Runtime opens the same file again, which stands for a
    // relaunch.
    void OpenStore() { engine::Preferences::Install(engine::SqlitePreferencesStore::Open(File())); }

private:
    fs::path _dir;
};

TEST_F(InventorySaveTest, RecordSurvivesARelaunchByteForByte) {
    std::string saved;
    {
        // The inner scope ends this runtime before the next one opens the file, so nothing but the
        // file carries over.
        engine::Runtime rt;
        OpenStore();
        InventoryManager* inv = MakeInventory(rt, {{"Currency", 1, 25}});
        inv->AddItemToInventory("Wood", 12, true, false);
        inv->AddItemToInventory("Sword", 1, false, false);
        inv->AddItemToInventory("Sword", 1, false, false);
        // Leaves a gap at index 3. The entries after it must come back with their own 4 and 5
        // instead of being numbered afresh.
        inv->RemoveUniqueItemFromInventory("Sword_3", 1);
        // An id with quotes and no definition checks two things: the text is escaped when saved,
        // and an unknown item is not dropped on loading.
        inv->AddItemToInventory("Relic \"odd\" name", 1, false, false);
        saved = Store().GetString(InventoryManager::SavedInventoryKey);
        EXPECT_EQ(saved,
                  R"({"Items":[{"DataID":"Currency","UniqueInventoryIndex":1,"Count":25},)"
                  R"({"DataID":"Wood","UniqueInventoryIndex":2,"Count":12},)"
                  R"({"DataID":"Sword","UniqueInventoryIndex":4,"Count":1},)"
                  R"({"DataID":"Relic \"odd\" name","UniqueInventoryIndex":5,"Count":1}]})");
    }
    engine::Runtime rt;
    OpenStore();
    InventoryManager* inv = MakeInventory(rt, {{"Currency", 1, 999}});  // saved record wins
    EXPECT_EQ(UniqueIds(*inv),
              (std::vector<std::string>{"Currency_1x25", "Wood_2x12", "Sword_4x1", "Relic \"odd\" name_5x1"}));
    // Saving what was just loaded must give the same bytes, so repeated launches cannot slowly
    // alter the record.
    inv->Save();
    EXPECT_EQ(Store().GetString(InventoryManager::SavedInventoryKey), saved);
    // The counter was saved too: the last index handed out before the relaunch was 5, so this one
    // is 6.
    EXPECT_EQ(inv->AddItemToInventory("Sword", 1, false, false)->UniqueInventoryIndex, 6);
    EXPECT_EQ(engine::Log::Count(LogLevel::Error), 0u);
}

TEST_F(InventorySaveTest, FreshGameSavesItsStartingInventoryAtOnce) {
    engine::Runtime rt;
    OpenStore();
    // Nothing is added or saved by the test itself; waking alone writes the record.
    MakeInventory(rt, {{"Currency", 1, 5}});
    EXPECT_EQ(Store().GetString(InventoryManager::SavedInventoryKey),
              R"({"Items":[{"DataID":"Currency","UniqueInventoryIndex":1,"Count":5}]})");
}

TEST(InventoryRecovery, UnreadableRecordIsKeptAsideAndTheGameStartsFresh) {
    engine::Resources::SetContentRoot(kFixture);
    // The list covers text that does not parse, a wrong outer shape, a wrong type, a missing or
    // extra field, a count too large for an int, and values that parse but make no sense. One bad
    // field condemns the whole record; the entries are not loaded in part.
    const std::vector<std::string> bad = {
        R"({"Items":[{"DataID":"Wood","UniqueInventoryIndex":1,"Count":3})",  // cut short
        "[]",
        R"({"Items":{}})",
        R"({"Items":[{"DataID":"Wood","UniqueInventoryIndex":"1","Count":3}]})",
        R"({"Items":[{"DataID":7,"UniqueInventoryIndex":1,"Count":3}]})",
        R"({"Items":[{"DataID":"Wood","UniqueInventoryIndex":1}]})",
        R"({"Items":[{"DataID":"Wood","UniqueInventoryIndex":1,"Count":99999999999}]})",
        R"({"Items":[],"Extra":1})",
        R"({"Items":[{"DataID":"Wood","UniqueInventoryIndex":1,"Count":-2}]})",  // would owe items
        R"({"Items":[{"DataID":"Wood","UniqueInventoryIndex":-1,"Count":2}]})",
        // Nesting far deeper than any record: refused by the parser or by the shape check.
        R"({"Items":)" + std::string(100, '[') + std::string(100, ']') + "}",
    };
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        engine::Log::ClearCapture();
        engine::Runtime rt;
        Store().SetString(InventoryManager::SavedInventoryKey, text);
        // The next index and the unrelated key are readable, so losing the record must leave both
        // alone.
        Store().SetInt(InventoryManager::SavedUniqueIndexKey, 9);
        Store().SetInt("Hex12IsUnlockedSave", 1);
        InventoryManager* inv = MakeInventory(rt, {{"Currency", 1, 5}});

        EXPECT_EQ(engine::Log::Count(LogLevel::Error), 1u);
        EXPECT_TRUE(engine::Log::Contains("\"SavedInventoryJSON\" is unreadable", LogLevel::Error));
        // The original text is kept to the byte, so it can still be examined or repaired after the
        // new record has taken its place.
        EXPECT_EQ(Store().GetString(InventoryManager::UnreadableInventoryKey), text);
        EXPECT_EQ(UniqueIds(*inv), (std::vector<std::string>{"Currency_1x5"}));
        EXPECT_EQ(Store().GetString(InventoryManager::SavedInventoryKey),
                  R"({"Items":[{"DataID":"Currency","UniqueInventoryIndex":1,"Count":5}]})");
        EXPECT_EQ(Store().GetInt(InventoryManager::SavedUniqueIndexKey), 9);
        EXPECT_EQ(Store().GetInt("Hex12IsUnlockedSave"), 1);
        // The fresh inventory holds only index 1, yet the new entry gets the saved 9, so it cannot
        // take over data stored under the unique id of a lost entry.
        EXPECT_EQ(inv->AddItemToInventory("Wood", 1, true, false)->UniqueInventoryIndex, 9);
    }
}

TEST(InventoryRecovery, EarlierCopiesAreNeverOverwritten) {
    engine::Resources::SetContentRoot(kFixture);
    engine::Runtime rt;
    // The plain key is already taken, so the new copy must go to the next free name, the same key
    // with a 2 at its end.
    Store().SetString(InventoryManager::UnreadableInventoryKey, "first");
    Store().SetString(InventoryManager::SavedInventoryKey, "second");
    MakeInventory(rt);
    EXPECT_EQ(Store().GetString(InventoryManager::UnreadableInventoryKey), "first");
    EXPECT_EQ(Store().GetString(std::string(InventoryManager::UnreadableInventoryKey) + "2"), "second");
    EXPECT_TRUE(engine::Log::Contains("kept under \"SavedInventoryJSON_Unreadable2\"", LogLevel::Error));
}

TEST(InventoryRecovery, ARecordOfAnotherKindIsKeptAsideWithItsKind) {
    engine::Resources::SetContentRoot(kFixture);
    // The record should be a text. A number under its key has to be noticed as well, and not be
    // taken for a missing record, which would let the starting inventory overwrite it without a
    // copy.
    const std::vector<engine::PreferenceValue> values = {int32_t{42}, 0.5f};
    for (const engine::PreferenceValue& value : values) {
        SCOPED_TRACE(value.index());
        engine::Log::ClearCapture();
        engine::Runtime rt;
        if (const auto* i = std::get_if<int32_t>(&value))
            Store().SetInt(InventoryManager::SavedInventoryKey, *i);
        if (const auto* f = std::get_if<float>(&value))
            Store().SetFloat(InventoryManager::SavedInventoryKey, *f);
        InventoryManager* inv = MakeInventory(rt, {{"Currency", 1, 5}});
        EXPECT_EQ(engine::Log::Count(LogLevel::Error), 1u);
        EXPECT_TRUE(engine::Log::Contains("\"SavedInventoryJSON\" is unreadable", LogLevel::Error));
        // The comparison covers the kind as well as the value, so a copy of 42 written as text
        // would fail.
        EXPECT_EQ(Store().Get(InventoryManager::UnreadableInventoryKey), value)
            << "a copy of the very value";
        EXPECT_EQ(UniqueIds(*inv), (std::vector<std::string>{"Currency_1x5"}));
    }
}

TEST(InventoryRecovery, ABadNextIndexIsKeptAsideAndNewEntriesStillGetFreeIndexes) {
    engine::Resources::SetContentRoot(kFixture);
    struct Case {
        const char* name;
        engine::PreferenceValue saved;
    };
    const std::vector<Case> cases = {{"negative", int32_t{-4}}, {"a text", std::string("nine")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::ClearCapture();
        engine::Runtime rt;
        // The record itself is fine and must load; only the next index is set aside, which is why
        // exactly one error is expected.
        Store().SetString(InventoryManager::SavedInventoryKey,
                          R"({"Items":[{"DataID":"Sword","UniqueInventoryIndex":3,"Count":1}]})");
        if (const auto* i = std::get_if<int32_t>(&c.saved))
            Store().SetInt(InventoryManager::SavedUniqueIndexKey, *i);
        if (const auto* t = std::get_if<std::string>(&c.saved))
            Store().SetString(InventoryManager::SavedUniqueIndexKey, *t);
        InventoryManager* inv = MakeInventory(rt);
        EXPECT_EQ(engine::Log::Count(LogLevel::Error), 1u);
        EXPECT_TRUE(
            engine::Log::Contains("\"SavedUniqueInventoryIndex\" is unreadable", LogLevel::Error));
        EXPECT_EQ(Store().Get(std::string(InventoryManager::SavedUniqueIndexKey) + "_Unreadable"),
                  c.saved);
        const int first = inv->AddItemToInventory("Sword", 1, false, false)->UniqueInventoryIndex;
        const int second = inv->AddItemToInventory("Sword", 1, false, false)->UniqueInventoryIndex;
        // Which indexes are chosen is left open. What counts is that they are not negative, differ
        // from each other and avoid the 3 held by the loaded entry.
        EXPECT_GE(first, 0);
        EXPECT_NE(first, 3);
        EXPECT_NE(second, 3);
        EXPECT_NE(first, second);
    }
}

TEST(InventoryLimits, CountsAndIndexesStopAtTheLargestWholeNumber) {
    engine::Resources::SetContentRoot(kFixture);
    constexpr int kMax = std::numeric_limits<int>::max();
    engine::Runtime rt;
    // Both limits are set up at once: the Wood stack is one unit below the largest int, and the
    // largest index, also saved as the next one, is already held by the sword.
    Store().SetString(InventoryManager::SavedInventoryKey,
                      R"({"Items":[{"DataID":"Wood","UniqueInventoryIndex":0,"Count":2147483646},)"
                      R"({"DataID":"Sword","UniqueInventoryIndex":2147483647,"Count":1}]})");
    Store().SetInt(InventoryManager::SavedUniqueIndexKey, kMax);
    InventoryManager* inv = MakeInventory(rt);
    // 2147483646 + 5 does not fit in an int, so the count stops at 2147483647 and the other four
    // units are lost.
    inv->AddItemToInventory("Wood", 5, true, false);
    EXPECT_EQ(inv->GetTotalCountByDataID("Wood"), kMax)
        << "saturates instead of wrapping to a negative count";
    const InventoryItemPtr sword = inv->AddItemToInventory("Sword", 1, false, false);
    // The largest index plus one would overflow, so the search starts from the bottom instead: 0
    // belongs to Wood and 1 is free.
    EXPECT_EQ(sword->UniqueInventoryIndex, 1) << "the smallest index no entry holds";
    inv->AddItemToInventory("Sword", 1, false, false);
    std::vector<int> indexes;
    for (const InventoryItemPtr& e : inv->Items()) indexes.push_back(e->UniqueInventoryIndex);
    // adjacent_find compares neighbours only, so the indexes are sorted first to bring equal ones
    // together.
    std::sort(indexes.begin(), indexes.end());
    EXPECT_EQ(std::adjacent_find(indexes.begin(), indexes.end()), indexes.end())
        << "no two entries share an index";
}

TEST(InventoryRecovery, TheRecordAndTheNextIndexAreSavedInOneCommit) {
    engine::Resources::SetContentRoot(kFixture);
    engine::Runtime rt;
    // Installed before the inventory is made, so that its writes go through the recorder.
    auto& store = testing_game::CommitRecordingStore::Install();
    InventoryManager* inv = MakeInventory(rt);
    // Forgets what waking wrote; only the add below is to be counted.
    store.commits.clear();
    inv->AddItemToInventory("Sword", 1, false, false);
    // Two commits would allow a stop between them, leaving a saved entry whose index the store
    // still offers as the next one.
    ASSERT_EQ(store.commits.size(), 1u);
    EXPECT_EQ(store.commits[0],
              (testing_game::CommitRecordingStore::Commit{InventoryManager::SavedInventoryKey,
                                                          InventoryManager::SavedUniqueIndexKey}));
}

namespace {
// A store that cannot take one key, as a full or failing disk would refuse it.
class RefusingStore : public engine::MemoryPreferencesStore {
public:
    std::string refusedKey;
    bool SetString(const std::string& key, const std::string& value) override {
        // Refuses without writing, so the value already under the key stays as it was. Other keys
        // are stored as usual.
        if (key == refusedKey) return false;
        return MemoryPreferencesStore::SetString(key, value);
    }
};
}  // namespace

TEST(InventoryRecovery, RecordThatCannotBeCopiedAsideIsLeftUntouched) {
    engine::Resources::SetContentRoot(kFixture);
    engine::Log::ClearCapture();
    engine::Runtime rt;
    auto store = std::make_unique<RefusingStore>();
    // Set before Install, which takes over ownership of the store and leaves this pointer empty.
    store->refusedKey = InventoryManager::UnreadableInventoryKey;
    engine::Preferences::Install(std::move(store));
    Store().SetString(InventoryManager::SavedInventoryKey, "{broken");
    InventoryManager* inv = MakeInventory(rt, {{"Currency", 1, 5}});
    // An add normally saves. Here the broken text is the only copy there is, so the manager must
    // hold back its own record and not write over it.
    inv->AddItemToInventory("Wood", 3, true, false);
    EXPECT_EQ(inv->GetTotalCountByDataID("Wood"), 3);  // the run goes on in memory
    EXPECT_EQ(Store().GetString(InventoryManager::SavedInventoryKey), "{broken");
    EXPECT_TRUE(engine::Log::Contains("could not be copied aside", LogLevel::Error));
}

// --- Shipped catalogue -----------------------------------------------------

TEST(ItemCatalogue, FirstIslandItemsAndTheirMergeChains) {
    engine::Resources::SetContentRoot(kContent);
    engine::Log::ClearCapture();
    engine::Runtime rt;
    InventoryManager* inv = MakeInventory(rt);
    ASSERT_NE(inv->CurrencyItemData(), nullptr);
    EXPECT_FALSE(inv->CurrencyItemData()->IsRemoveable);
    EXPECT_EQ(inv->CurrencyItemData()->Type, ItemTypes::Currency);
    for (const char* id : {"Wood", "Stone", "Plank"}) {
        ASSERT_NE(inv->GetItemDataByID(id), nullptr) << id;
        EXPECT_EQ(inv->GetItemDataByID(id)->Type, ItemTypes::Other) << id;
    }
    EXPECT_EQ(inv->GetAllItemDatasByItemType(ItemTypes::Exp).size(), 1u);

    for (ItemTypes type : {ItemTypes::Weapon, ItemTypes::Armor}) {
        // Walk each chain from its first rung: three rungs, linked both ways.
        for (ItemData* first : inv->GetAllItemDatasByItemType(type)) {
            // Starts only from items with nothing below them, so each chain is walked once, from
            // its lowest rung.
            if (first->DecreasedLevelItemData) continue;
            std::vector<ItemData*> rungs;
            // Follows the merge results until one has none; the walk relies on the chain coming to
            // an end.
            for (ItemData* rung = first; rung; rung = rung->MergeResultItemData) rungs.push_back(rung);
            ASSERT_EQ(rungs.size(), 3u) << first->ID;
            for (size_t i = 0; i < rungs.size(); ++i) {
                // Position and level must agree: the rungs carry the levels 0, 1 and 2, and each
                // one also points to both ends of its chain.
                EXPECT_EQ(rungs[i]->BaseStatLevel, static_cast<int>(i));
                EXPECT_FALSE(rungs[i]->IsStackable);
                EXPECT_EQ(rungs[i]->MinLevelMergeItemData, rungs.front());
                EXPECT_EQ(rungs[i]->MaxLevelMergeItemData, rungs.back());
                EXPECT_EQ(rungs[i]->DecreasedLevelItemData, i > 0 ? rungs[i - 1] : nullptr);
            }
            const auto stat = [&](ItemData* d) {
                if (auto* w = dynamic_cast<WeaponData*>(d)) return w->DamageValue(-1);
                // A cast to a reference throws when the item is not armor, so an item of neither
                // class fails the test instead of being read through a null pointer.
                return dynamic_cast<ArmorData&>(*d).HealthValue(-1);
            };
            // Each item is measured at the level of its own rung, so merging must always give
            // something strictly stronger.
            EXPECT_LT(stat(rungs[0]), stat(rungs[1]));
            EXPECT_LT(stat(rungs[1]), stat(rungs[2]));
        }
    }
    // Checked last, so it covers both the loading of the shipped definitions and the lookups
    // above.
    EXPECT_EQ(engine::Log::Count(LogLevel::Error), 0u);
}
