/*
 * Checks that the ids of a level's objects hold still, first on a level built in memory, then
 * through the content check on prefab files in a scratch folder. LevelIdList::Collect walks a
 * level into id and path entries, ToText turns them into lines, and Compare finds the first line
 * where a committed text and a current one part. On disk, WriteLists has to come before Run, which
 * holds the lists against the levels and logs what differs as errors. The resource cache and the
 * log capture outlive a single test, so the content tests clear both in SetUp.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Resources.h"
#include "game/building/Building.h"
#include "game/controllers/LevelContentCheck.h"
#include "game/controllers/LevelController.h"
#include "game/controllers/LevelIdList.h"
#include "game/hex/Hex.h"
#include "game/hex/HexMap.h"
#include "game/interactable/InteractableChest.h"
#include "game/unlockable_areas/UnlockableArea.h"

namespace game {
namespace {

using Entry = LevelIdList::Entry;

// A small level, never woken (its root is inactive): two hexes under
// "Tiles", a workshop, a chest, an unlockable area and a mill.
class LevelIdListTest : public ::testing::Test {
protected:
    void SetUp() override {
        level = rt.CreateObject("Level");
        // Switched off before the first component is added, so that everything built below hangs
        // under an inactive root.
        level->SetActive(false);
        auto* controller = level->AddComponent<LevelController>();
        // This index goes into the building and chest ids: with section 2 the chest becomes
        // "2_1_FirstChest", while buildings carry only the index, as in "1_Building0".
        controller->indexInSection = 1;
        map = level->AddComponent<HexMap>();
        controller->hexMap = map;
        tiles = rt.CreateObject("Tiles", &level->GetTransform());
        AddHex(tiles, "(0, 0)", 0, 0);
        AddHex(tiles, "(-1, 0)", -1, 0);
        // The creation order from here on is the sibling order, and the expected lists and line
        // numbers in the tests depend on it.
        AddBuilding(level, "Workshop");
        AddChest(level, "Chest", "FirstChest");
        rt.CreateObject("Jetty", &level->GetTransform())->AddComponent<UnlockableArea>()->id =
            "Jetty";
        AddBuilding(level, "Mill");
    }

    engine::GameObject* AddHex(engine::GameObject* parent, const std::string& name, int x, int y) {
        engine::GameObject* tile = rt.CreateObject(name, &parent->GetTransform());
        // The position decides the id and the name only shows up in the path, so a tile called
        // "probe" still gets a proper hex id. The map has to exist before this is called.
        tile->GetTransform().SetPosition(map->GetHexPosition(x, y));
        tile->AddComponent<Hex>();
        return tile;
    }
    // Sets no id: a building gets its number from how many buildings come before it in the
    // hierarchy.
    engine::GameObject* AddBuilding(engine::GameObject* parent, const std::string& name) {
        engine::GameObject* o = rt.CreateObject(name, &parent->GetTransform());
        o->AddComponent<Building>();
        return o;
    }
    engine::GameObject* AddChest(engine::GameObject* parent, const std::string& name,
                                 const std::string& id) {
        engine::GameObject* o = rt.CreateObject(name, &parent->GetTransform());
        o->AddComponent<InteractableChest>()->id = id;
        return o;
    }
    // Section 2 matches the "2_" prefix expected of chest ids. Tests that look only at hexes pass
    // 0 instead, as the section is not part of a hex id.
    std::string List() const { return LevelIdList::ToText(LevelIdList::Collect(*level, 2)); }

    engine::Runtime rt;
    engine::GameObject* level = nullptr;
    engine::GameObject* tiles = nullptr;
    HexMap* map = nullptr;
};

TEST_F(LevelIdListTest, ListsEveryIdInHierarchyOrderWithItsPath) {
    // Paths start below the level root, whose own name is left out. The chest between the two
    // buildings uses up no number, so the mill follows the workshop as Building1.
    const std::vector<Entry> expected = {
        {"Hex(0, 0)", "Tiles/(0, 0)"},     {"Hex(-1, 0)", "Tiles/(-1, 0)"},
        {"1_Building0", "Workshop"},       {"2_1_FirstChest", "Chest"},
        {"Jetty_UnlockableArea", "Jetty"}, {"1_Building1", "Mill"}};
    EXPECT_EQ(LevelIdList::Collect(*level, 2), expected);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test of the text form: id, tab, path, newline.
    EXPECT_EQ(List().rfind("Hex(0, 0)\tTiles/(0, 0)\nHex(-1, 0)\tTiles/(-1, 0)\n", 0), 0u);
}

// Hex ids come from the map's coordinate of the tile's world position, odd
// negative columns included; the level's own place in the world counts.
TEST_F(LevelIdListTest, HexIdsAreTheCoordinatesOfTheTilesOnBothSidesOfZero) {
    struct Case {
        int x, y;
        const char* id;
    };
    const Case cases[] = {{-1, -1, "Hex(-1, -1)"},
                          {-3, 2, "Hex(-3, 2)"},
                          {-2, -5, "Hex(-2, -5)"},
                          {101, -4, "Hex(101, -4)"},
                          {7, 0, "Hex(7, 0)"}};
    for (const Case& c : cases) {
        engine::GameObject* tile = AddHex(tiles, "probe", c.x, c.y);
        const std::vector<Entry> entries = LevelIdList::Collect(*level, 0);
        EXPECT_EQ(entries[2].id, c.id) << c.x << ", " << c.y;  // after the two hexes of the fixture
        // Removed at once, so that the next probe is again the third entry.
        rt.DestroyImmediate(tile);
    }
    // Columns are 1.5 apart, so moving the level by 150 shifts its tiles by 100 columns and the
    // one at (0, 0) becomes (100, 0).
    level->GetTransform().SetPosition({150, 0, 0});
    EXPECT_EQ(LevelIdList::Collect(*level, 0)[0].id, "Hex(100, 0)");
}

// Buildings are numbered across the whole level, so what matters is where
// an addition falls in hierarchy order, not whether it ends its parent.
TEST_F(LevelIdListTest, OnlyAnAdditionAfterEveryNumberedObjectKeepsTheIdsThere) {
    struct Case {
        const char* what;
        bool isBuilding;
        bool isInTiles;  // else at the end of the level root
        bool isOnlyAddition;
    };
    // A building after the mill takes the free number 2. A chest under the tiles adds a line early
    // on but renumbers nothing. A building under the tiles takes number 0 and pushes the workshop
    // to 1 and the mill to 2, so existing lines change.
    const Case cases[] = {{"a building at the end of the level", true, false, true},
                          {"a chest at the end of the tiles", false, true, true},
                          {"a building at the end of the tiles", true, true, false}};
    for (const Case& c : cases) {
        const std::string before = List();
        engine::GameObject* parent = c.isInTiles ? tiles : level;
        engine::GameObject* added =
            c.isBuilding ? AddBuilding(parent, "New") : AddChest(parent, "New", "NewChest");
        const LevelIdList::Difference d = LevelIdList::Compare(before, List());
        EXPECT_NE(d.line, 0u) << c.what;
        EXPECT_EQ(d.isOnlyAddition, c.isOnlyAddition) << c.what;
        rt.DestroyImmediate(added);
        // Taking the object away must restore the old text, or the next case would start from a
        // different level.
        EXPECT_EQ(List(), before) << c.what;
    }
}

TEST_F(LevelIdListTest, AnObjectInsertedInTheMiddleNamesTheFirstMovedId) {
    const std::string before = List();
    engine::GameObject* shed = AddBuilding(level, "Shed");
    shed->GetTransform().SetSiblingIndex(2);  // after the workshop
    const LevelIdList::Difference d = LevelIdList::Compare(before, List());
    EXPECT_EQ(d.line, 4u);
    EXPECT_EQ(d.committed, "2_1_FirstChest\tChest");
    EXPECT_EQ(d.current, "1_Building1\tShed");
    EXPECT_FALSE(d.isOnlyAddition);
}

TEST_F(LevelIdListTest, TwoTilesOnOneCoordinateAreReported) {
    EXPECT_TRUE(LevelIdList::Duplicates(LevelIdList::Collect(*level, 0)).empty());
    // Half a row off still lies in the same hex.
    engine::GameObject* twin = AddHex(tiles, "twin", -1, 0);
    // The offset is small enough to stay inside the hex, so both tiles get one id although their
    // positions differ.
    twin->GetTransform().SetPosition(map->GetHexPosition(-1, 0) + engine::Vector3(0.2f, 0, 0.3f));
    const std::vector<std::string> twice = LevelIdList::Duplicates(LevelIdList::Collect(*level, 0));
    ASSERT_EQ(twice.size(), 1u);
    EXPECT_EQ(twice[0], "'Hex(-1, 0)' is given to both 'Tiles/(-1, 0)' and 'Tiles/twin'");
}

TEST(LevelIdListCompare, FindsTheFirstDifferentLine) {
    struct Case {
        const char* committed;
        const char* current;
        // Counted from 1, with 0 meaning that the texts are equal. A side that has run out of
        // lines gives an empty string.
        size_t line;
        const char* was;
        const char* is;
        bool isOnlyAddition;
    };
    const Case cases[] = {
        {"a\tA\nb\tB\n", "a\tA\nb\tB\n", 0, "", "", false},
        {"a\tA\nb\tB\n", "a\tA\nc\tB\n", 2, "b\tB", "c\tB", false},
        {"a\tA\nb\tB\n", "a\tA\n", 2, "b\tB", "", false},
        {"a\tA\nb\tB\n", "a\tA\nb\tB\nc\tC\n", 3, "", "c\tC", true},
        {"a\tA\nc\tC\n", "a\tA\nb\tB\nc\tC\n", 2, "c\tC", "b\tB", true},
        {"", "a\tA\n", 1, "", "a\tA", true},
    };
    for (const Case& c : cases) {
        const LevelIdList::Difference d = LevelIdList::Compare(c.committed, c.current);
        EXPECT_EQ(d.line, c.line) << c.current;
        EXPECT_EQ(d.committed, c.was) << c.current;
        EXPECT_EQ(d.current, c.is) << c.current;
        // Without a difference the flag has no meaning, so the first case leaves it unchecked.
        if (c.line) {
            EXPECT_EQ(d.isOnlyAddition, c.isOnlyAddition) << c.current;
        }
    }
}

TEST(LevelIdListHexRange, OverlapsWhenBothRectanglesShareACoordinate) {
    // Two opposite corners are enough, since Add widens the rectangle to take in the given
    // coordinate and both bounds are inclusive.
    auto range = [](int x0, int x1, int y0, int y1) {
        LevelIdList::HexRange r;
        r.Add(x0, y0);
        r.Add(x1, y1);
        return r;
    };
    struct Case {
        LevelIdList::HexRange a, b;
        bool overlaps;
    };
    // The second pair meets only at (4, 8). The third shares columns, but its rows begin at 9,
    // just past 8. In the last, a range of the single hex (0, 0) must be told apart from one that
    // was never added to, which overlaps nothing.
    const Case cases[] = {{range(-4, 4, -3, 8), range(85, 115, -12, 22), false},
                          {range(-4, 4, -3, 8), range(4, 9, 8, 10), true},  // one corner shared
                          {range(-4, 4, -3, 8), range(-2, 2, 9, 12), false},
                          {range(0, 0, 0, 0), LevelIdList::HexRange{}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.Overlaps(c.b), c.overlaps) << c.a.ToText() << " / " << c.b.ToText();
        // Asked both ways round, because the answer must not depend on the order.
        EXPECT_EQ(c.b.Overlaps(c.a), c.overlaps) << c.b.ToText() << " / " << c.a.ToText();
    }
}

// The content check over a scratch content folder holding two small levels.
class LevelContentCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name keeps the tests of this fixture in separate folders, and removing the
        // folder first clears what an aborted run may have left.
        root = std::filesystem::temp_directory_path() /
               ("level-content-check-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "prefabs" / "Levels");
        engine::Resources::SetContentRoot(root);
        engine::Resources::ClearCache();
        engine::Log::ClearCapture();
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // A level prefab at the given column offset with a hex at (0, 0) and one
    // at (2, 1) relative to it, and a chest.
    void WriteLevel(const std::string& name, int index, float x) {
        const std::string hex = R"({"type": "Hex"})";
        // The stream is a temporary, so the file is flushed and closed when the statement ends and
        // can be read right after. The root object is always "L"; the level names in lists and
        // messages come from the file name.
        std::ofstream(root / "prefabs" / "Levels" / (name + ".json"))
            << R"({"objects": [{"id": 1, "name": "L", "position": [)" << x
            << R"(, 0, 0], "components": [
                 {"type": "LevelController", "fields": {"indexInSection": )"
            << index << R"(, "hexMap": 2}},
                 {"type": "HexMap", "id": 2}],
               "children": [{"name": "A", "components": [)"
            << hex << R"(]},
                            {"name": "B", "position": [3, 0, 1.7320508], "components": [)"
            << hex << R"(]},
                            {"name": "Chest", "components": [{"type": "InteractableChest", "fields": {"id": "C"}}]}]}]})";
    }
    // Counts since SetUp, so a later check in the same test includes earlier errors.
    int Errors() const { return static_cast<int>(engine::Log::Count(engine::LogLevel::Error)); }

    std::filesystem::path root;
};

TEST_F(LevelContentCheckTest, WrittenListsPassAndAChangedLevelIsReportedWithItsLine) {
    WriteLevel("First", 0, 0);
    WriteLevel("Second", 1, 150);
    {
        engine::Runtime rt;
        int levels = 0;
        EXPECT_EQ(LevelContentCheck::WriteLists(root, &levels), 2);
        EXPECT_EQ(levels, 2);
        // Lists just written must agree with the levels they came from, and columns 0..2 and
        // 100..102 lie too far apart to overlap.
        LevelContentCheck::Run(root);
    }
    EXPECT_EQ(Errors(), 0);
    std::ifstream in(root / "levels" / "Second.ids.txt");
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "Hex(100, 0)\tA");

    // The second level's hex B moves one column east, into an odd column
    // where its z lies on a half row and goes to the even neighbour.
    std::string text;
    {
        // The block closes the reader before the same file is opened for writing.
        std::ifstream prefab(root / "prefabs" / "Levels" / "Second.json");
        text.assign(std::istreambuf_iterator<char>(prefab), {});
    }
    // Only hex B's position starts with these six characters. Its world x becomes 154.5, which is
    // column 103.
    text.replace(text.find("[3, 0,"), 6, "[4.5, 0,");
    std::ofstream(root / "prefabs" / "Levels" / "Second.json") << text;
    // Without this the check could be handed the prefab loaded before the edit.
    engine::Resources::ClearCache();
    {
        engine::Runtime rt;
        LevelContentCheck::Run(root);
    }
    EXPECT_EQ(Errors(), 1);
    EXPECT_TRUE(
        engine::Log::Contains("Second.ids.txt:2: the ids of level 'Second' changed: the list has "
                              "'Hex(102, 1)\tB', the level gives 'Hex(103, 0)\tB'",
                              engine::LogLevel::Error));
}

TEST_F(LevelContentCheckTest, RefusesOverlappingLevelsAndAMissingList) {
    WriteLevel("First", 0, 0);
    WriteLevel("Second", 1, 1.5f);  // one column east: the rectangles share (1, 0)..(2, 0)
    {
        engine::Runtime rt;
        LevelContentCheck::WriteLists(root);
        // Deleted after writing and before the check, so Second still has a valid list and the two
        // errors are the missing file and the overlap.
        std::filesystem::remove(root / "levels" / "First.ids.txt");
        LevelContentCheck::Run(root);
    }
    EXPECT_EQ(Errors(), 2);
    EXPECT_TRUE(engine::Log::Contains("First.ids.txt: missing", engine::LogLevel::Error));
    // Second starts in an odd column, so its hexes sit on half rows and both go to row 0. That is
    // why its range is one row high while First spans two.
    EXPECT_TRUE(engine::Log::Contains(
        "the hexes of level 'Second' (x 1..3, y 0..0) overlap those of level 'First' "
        "(x 0..2, y 0..1)",
        engine::LogLevel::Error));
}

// The play scene's level manager gives the section of interactable ids, and
// lists nothing the check does not pin.
TEST_F(LevelContentCheckTest, ReadsTheSectionAndRefusesLevelsOutsideTheLevelFolder) {
    WriteLevel("First", 0, 0);
    std::filesystem::create_directories(root / "scenes");
    // Written before the lists, since the section read from here becomes part of the chest ids. Of
    // the three levels only the first is accepted: the second lies outside the level folder, and
    // the 7 is no path and counts as a level placed in the scene.
    std::ofstream(root / "scenes" / "Game Scene.json")
        << R"({"objects": [{"name": "Game Manager", "children": [{"name": "Level Manager", "components": [
             {"type": "LevelManager", "fields": {"sectionIndex": 3,
              "levels": ["prefabs/Levels/First", "prefabs/Other Level", 7]}}]}]}]})";
    {
        engine::Runtime rt;
        LevelContentCheck::WriteLists(root);
        LevelContentCheck::Run(root);
    }
    std::ifstream in(root / "levels" / "First.ids.txt");
    const std::string list(std::istreambuf_iterator<char>(in), {});
    // Section 3, level index 0 and chest id "C" give "3_0_C".
    EXPECT_NE(list.find("3_0_C\tChest\n"), std::string::npos) << list;
    EXPECT_EQ(Errors(), 2);
    EXPECT_TRUE(engine::Log::Contains("the level manager lists 'prefabs/Other Level'",
                                      engine::LogLevel::Error));
    EXPECT_TRUE(engine::Log::Contains("the level manager lists a level placed in the scene",
                                      engine::LogLevel::Error));
}

}  // namespace
}  // namespace game
