#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LeftLevelLedger.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/MemoryPreferencesStore.h"
#include "game/building/Building.h"
#include "game/building/Constructable.h"
#include "game/building/Construction.h"
#include "game/controllers/LevelController.h"
#include "game/hex/Hex.h"
#include "game/hex/HexMap.h"
#include "game/unlockable_areas/SpendArea.h"
#include "game/unlockable_areas/UnlockableArea.h"

namespace app {
namespace {

using Counts = LeftLevelLedger::Counts;

game::ItemRequirements Price(std::vector<game::InventoryItem> items) {
    game::ItemRequirements r;
    r.List = std::move(items);
    return r;
}

std::string Owes(const std::string& kind, int count) {
    return R"({"List":[{"DataID":")" + kind + R"(","UniqueInventoryIndex":0,"Count":)" +
           std::to_string(count) + "}]}";
}

// A left level as its template stands, never woken: a default hex and a
// locked one (2 wood), a plain building, then a boat of two phases (4 wood,
// then 2 stone) and a jetty (3 stone).
class LeftLevelLedgerTest : public ::testing::Test {
protected:
    void SetUp() override {
        level = rt.CreateObject("Level 0");
        level->SetActive(false);
        auto* controller = level->AddComponent<game::LevelController>();
        controller->indexInSection = 0;
        map = level->AddComponent<game::HexMap>();
        controller->hexMap = map;
        AddHex("(0, 0)", 0, 0)->isUnlockedAsDefault = true;
        AddHex("(0, 4)", 0, 4)->UnlockItemRequirements = Price({{"Wood", 0, 2}});
        rt.CreateObject("Workshop", &level->GetTransform())->AddComponent<game::Building>();
        AddBoat();
        auto* jetty =
            rt.CreateObject("Jetty", &level->GetTransform())->AddComponent<game::UnlockableArea>();
        jetty->id = "EastJetty";
        jetty->itemRequirements = Price({{"Stone", 0, 3}});
    }

    game::Hex* AddHex(const std::string& name, int x, int y) {
        engine::GameObject* tile = rt.CreateObject(name, &level->GetTransform());
        tile->GetTransform().SetPosition(map->GetHexPosition(x, y));
        return tile->AddComponent<game::Hex>();
    }

    void AddBoat() {
        engine::GameObject* boat = rt.CreateObject("Boat Repair", &level->GetTransform());
        boat->AddComponent<game::Building>();
        engine::GameObject* site = rt.CreateObject("Construction 0", &boat->GetTransform());
        auto* construction = site->AddComponent<game::Construction>();
        for (const game::InventoryItem& cost :
             {game::InventoryItem("Wood", 0, 4), game::InventoryItem("Stone", 0, 2)}) {
            engine::GameObject* group = rt.CreateObject("Phase", &site->GetTransform());
            rt.CreateObject("Patch", &group->GetTransform())->AddComponent<game::SpendArea>();
            game::ConstructionPhase phase;
            phase.itemRequirements = Price({cost});
            phase.objectGroup = group;
            construction->phases.push_back(phase);
        }
        boat->AddComponent<game::Constructable>()->constructions.push_back(construction);
    }

    std::vector<LeftLevelLedger::Area> Ledger() const {
        return LeftLevelLedger::OfLevel(*level, store);
    }

    engine::Runtime rt;
    engine::MemoryPreferencesStore store;
    engine::GameObject* level = nullptr;
    game::HexMap* map = nullptr;
};

// The names are the ones the level gives its areas once loaded: the boat is
// the level's second building.
TEST_F(LeftLevelLedgerTest, ReadsWhatEachSavedRecordSaysWasPaidUnderTheLoadedLevelsIds) {
    store.SetString("Hex(0, 4)_ItemRequirementsSave", R"({"List":[]})");
    store.SetString("0_Building1_Construction0_Phase0_ItemRequirementsSave", R"({"List":[]})");
    store.SetString("0_Building1_Construction0_Phase1_ItemRequirementsSave", Owes("Stone", 1));
    store.SetString("EastJetty_UnlockableArea_ItemRequirementsSave", Owes("Stone", 3));
    const std::vector<LeftLevelLedger::Area> expected = {
        {"0_Building1_Construction0_Phase0", {{"Wood", 4}}},
        {"0_Building1_Construction0_Phase1", {{"Stone", 1}}},
        {"Hex(0, 4)", {{"Wood", 2}}},
        {"EastJetty_UnlockableArea", {{"Stone", 0}}}};
    const std::vector<LeftLevelLedger::Area> areas = Ledger();
    ASSERT_EQ(areas.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(areas[i].id, expected[i].id);
        EXPECT_EQ(areas[i].paid, expected[i].paid) << expected[i].id;
    }
}

// A level index other than 0 prefixes its buildings' areas; an area with
// nothing saved was never offered and is left out.
TEST_F(LeftLevelLedgerTest, OnlyAreasWithARecordCountUnderTheLevelsOwnPrefix) {
    EXPECT_TRUE(Ledger().empty());
    level->GetComponent<game::LevelController>()->indexInSection = 3;
    store.SetString("0_Building1_Construction0_Phase0_ItemRequirementsSave", R"({"List":[]})");
    EXPECT_TRUE(Ledger().empty());
    store.SetString("3_Building1_Construction0_Phase0_ItemRequirementsSave", Owes("Wood", 1));
    const std::vector<LeftLevelLedger::Area> areas = Ledger();
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0].id, "3_Building1_Construction0_Phase0");
    EXPECT_EQ(areas[0].paid, (Counts{{"Wood", 3}}));
}

// What a record says is read as the game reads it: an unreadable record
// counts nothing, and one owing more than the price (or a kind the price
// does not name) never shows a negative or extra payment.
TEST_F(LeftLevelLedgerTest, RecordsThatAreNotAnAreasCountNothingOrClampToThePrice) {
    struct Case {
        const char* record;
        Counts paid;  // empty: the area is left out
    };
    const Case cases[] = {
        {"not json", {}},
        {R"({"List":[{"DataID":"Wood","UniqueInventoryIndex":0,"Count":-1}]})", {}},
        {R"({"Items":[]})", {}},
        {R"({"List":[{"DataID":"Wood","UniqueInventoryIndex":0,"Count":9}]})", {{"Wood", 0}}},
        {R"({"List":[{"DataID":"Gold","UniqueInventoryIndex":0,"Count":5}]})", {{"Wood", 2}}},
        {R"({"List":[{"DataID":"Wood","UniqueInventoryIndex":1,"Count":2}]})", {{"Wood", 2}}},
    };
    for (const Case& c : cases) {
        store.SetString("Hex(0, 4)_ItemRequirementsSave", c.record);
        const Counts paid = LeftLevelLedger::PaidInto(store, "Hex(0, 4)", {{"Wood", 0, 2}});
        EXPECT_EQ(paid, c.paid) << c.record;
    }
}

}  // namespace
}  // namespace app
