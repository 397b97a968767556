/*
 * Loads a small town scene through the real content loader and runs it frame by frame to check
 * that its five buildings come up complete and that one conversion runs to its end. Each test
 * works on a private copy of the content directory, to which the process-wide resource root points
 * until teardown. Setup prepares that copy, then the test calls the load helper itself before
 * looking up components by object name. Captured log errors are part of the result, so a load that
 * merely complains still fails.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/ContentSceneLoader.h"
#include "engine/data/Preferences.h"
#include "engine/data/Resources.h"
#include "engine/ui/Text.h"
#include "engine/world/physics/Collider.h"
#include "game/building/AutoProductionBuilding.h"
#include "game/building/CenterTowerBuilding.h"
#include "game/building/Constructable.h"
#include "game/building/Construction.h"
#include "game/conversion_building/ConversionBuilding.h"
#include "game/collectables/Collectable.h"
#include "game/controllers/LevelController.h"
#include "game/inventory/InventoryManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/LevelManager.h"
#include "game/conversion_building/ConversionItemResultUIElement.h"
#include "game/building/VillagerAssignBuildingVillagerCountUI.h"
#include "game/unlockable_areas/SpendArea.h"
#include "game/utility/object_pooling/ObjectPoolingManager.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// Returns the first match, so names must be unique among objects carrying a T; the same name on an
// object without a T doesn't interfere. Null means not found, and callers assert on that before
// dereferencing.
template <class T>
T* Named(const std::string& name) {
    for (T* found : engine::Runtime::Current().FindObjectsOfType<T>(true))
        if (found->GetGameObject().Name() == name) return found;
    return nullptr;
}

// The shipped content with the generated town fixture (one building of each
// kind that tools/townkit.py makes), loaded as the level manager would: the
// level numbers its buildings, then starts them, every one at level 1.
class TownContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both tests reuse this directory, so they can't run at the same time in separate
        // processes.
        _root = fs::path(TIDEHOLD_BINARY_DIR) / "test-content-town";
        // The recursive copy below has no overwrite option and would throw on files left by an
        // earlier run. Removing a directory that doesn't exist is not an error.
        fs::remove_all(_root);
        fs::copy(fs::path(TIDEHOLD_SOURCE_DIR) / "content", _root, fs::copy_options::recursive);
        fs::copy_file(fs::path(TIDEHOLD_SOURCE_DIR) / "tests/game/fixture/town/scenes/Town.json",
                      _root / "scenes" / "Town.json");
        // Must be read before the root is replaced, or teardown would restore the test copy.
        _previousRoot = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot(_root);
        // The tests expect exactly zero errors, so entries captured earlier in the process must
        // not count.
        engine::Log::ClearCapture();
    }
    void TearDown() override { engine::Resources::SetContentRoot(_previousRoot); }

    // Returns void because the ASSERT macros leave the enclosing function with a plain return.
    void LoadTown() {
        rt.SetSceneLoader(std::make_unique<engine::ContentSceneLoader>(_root));
        ASSERT_TRUE(rt.LoadScene("Town"));
        auto* gm = rt.CreateObject("Game Manager")->AddComponent<GameManager>();
        auto* levels = rt.CreateObject("Level Manager")->AddComponent<LevelManager>();
        gm->levelManager = levels;
        level = Named<LevelController>("Town");
        ASSERT_NE(level, nullptr);
        levels->currentLevel = level;
        // Saved levels go in before Initialize starts the buildings. The keys run from
        // "0_Building0" to "0_Building4", each followed by the suffix, one for each of the five
        // buildings.
        for (int n = 0; n < 5; ++n)
            engine::Preferences::Current().SetInt(
                "0_Building" + std::to_string(n) + Building::kLevelKeySuffix, 1);
        level->Initialize();
        for (int i = 0; i < 5; ++i) rt.Frame(0.02f);
    }

    engine::Runtime rt;
    // Borrowed from the loaded scene and null until LoadTown has found it.
    LevelController* level = nullptr;

private:
    fs::path _root;
    fs::path _previousRoot;
};

TEST_F(TownContentTest, EveryBuildingLoadsWithItsLooksConstructionsAndValues) {
    LoadTown();
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);

    auto* tower = Named<CenterTowerBuilding>("Center Tower");
    auto* house = Named<HouseBuilding>("House");
    auto* mill = Named<AutoProductionBuilding>("Lumber Mill");
    auto* quarry = Named<AutoProductionBuilding>("Quarry");
    auto* sawmill = Named<ConversionBuilding>("Sawmill");
    ASSERT_TRUE(tower && house && mill && quarry && sawmill);
    EXPECT_EQ(level->GetCenterTowerBuilding(), tower);

    for (VillagerAssignBuilding* b :
         std::initializer_list<VillagerAssignBuilding*>{tower, house, mill, quarry, sawmill}) {
        SCOPED_TRACE(b->DisplayName());
        EXPECT_EQ(b->Level(), 1);
        // The groups are indexed by level: 0 is the site, 1 the current look, 2 the next one. The
        // size is asserted first because the lines below index into the list.
        ASSERT_EQ(b->levelGroups.size(), 3u);
        EXPECT_FALSE(b->levelGroups[0].parent->IsActiveSelf()) << "the site is gone at level 1";
        EXPECT_TRUE(b->levelGroups[1].parent->IsActiveSelf());
        // One construction fewer than groups, since each leads from one level to the next: index 1
        // goes from level 1 to 2.
        ASSERT_EQ(b->GetConstructable()->Constructions().size(), 2u);
        EXPECT_TRUE(b->GetConstructable()->Constructions()[1]->GetGameObject().IsActiveSelf())
            << "the construction to level 2 is shown";
        ASSERT_NE(b->countUI.Get(), nullptr);
        EXPECT_GT(b->MaxVillagerCount(), 0);
        EXPECT_EQ(b->countUI->countText->text, "0/" + std::to_string(b->MaxVillagerCount()));
        EXPECT_NE(b->GetGameObject().GetComponent<engine::Collider>(), nullptr)
            << "its trigger volume";
    }

    for (AutoProductionBuilding* b : {mill, quarry}) {
        SCOPED_TRACE(b->DisplayName());
        EXPECT_TRUE(b->stack);
        EXPECT_GT(b->UnitProduceDuration(), 0);
        EXPECT_GT(b->MaxStackedUnitCount(), 0);
        // Every stacked unit needs a point of its own, so capacity may not exceed the number of
        // points.
        EXPECT_LE(b->MaxStackedUnitCount(), static_cast<int>(b->stackPoints.size()));
        EXPECT_GE(b->villagerWorkingPoints.size(), static_cast<size_t>(b->MaxVillagerCount()));
        ASSERT_NE(b->resultUIElement.Get(), nullptr);
        EXPECT_TRUE(b->resultUIElement->GetGameObject().IsActiveSelf());
    }
    EXPECT_EQ(mill->ResultItemData()->ID, "Wood");
    EXPECT_EQ(quarry->ResultItemData()->ID, "Stone");

    ASSERT_EQ(sawmill->itemRequirements.List.size(), 1u);
    EXPECT_EQ(sawmill->itemRequirements.List[0].DataID, "Wood");
    EXPECT_EQ(sawmill->GetRequirementsItemLimit(0), 3);
    EXPECT_EQ(sawmill->ResultItemData()->ID, "Plank");
    EXPECT_TRUE(sawmill->conversionGroup->IsActiveSelf());
    ASSERT_NE(sawmill->spendArea.Get(), nullptr);
    EXPECT_EQ(sawmill->spendArea->ID(), sawmill->ID() + "DroppedItems");
    // Nothing has been spent yet, so the full limit of 3 is still owed.
    EXPECT_EQ(sawmill->spendArea->GetItemRequirements()->OwedCount("Wood"), 3);
}

TEST_F(TownContentTest, TheSawmillTurnsThreeWoodIntoAPooledPlank) {
    LoadTown();
    auto* sawmill = Named<ConversionBuilding>("Sawmill");
    ASSERT_NE(sawmill, nullptr);
    ItemData* wood = InventoryManager::Instance()->GetItemDataByID("Wood");
    // Single units take the debt from 3 to 0. No frame runs before the next check, so the last
    // call itself has to start the conversion.
    for (int i = 0; i < 3; ++i) sawmill->spendArea->ItemSpent(*wood, 1);
    ASSERT_TRUE(sawmill->IsInConversion());
    // About 2050 steps of 0.02 s, or 41 simulated seconds, which leaves one second beyond the 40 s
    // wait.
    for (int i = 0; i < static_cast<int>(41 / 0.02f); ++i) rt.Frame(0.02f);
    int planks = 0;
    // Pooled objects can exist while inactive, so only planks active in the hierarchy count as
    // thrown out.
    for (Collectable* c : rt.FindObjectsOfType<Collectable>())
        if (c->GetItemData() && c->GetItemData()->ID == "Plank" &&
            c->GetGameObject().IsActiveInHierarchy())
            ++planks;
    EXPECT_EQ(planks, 1) << "thrown out after the idle 40 s";
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}

}  // namespace
