/*
 * Launches level index 1 of the shipped content and checks its shipyard in two ways: whether the
 * ship and dock show up with the building's level, and whether the dock's points lie on land and
 * on water a ship can cross. The fixture loads the scene, finds the yard in it and completes its
 * building phases through their spend areas. Loading the scene again stands for a relaunch, so a
 * yard pointer must be fetched again after Launch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/ContentSceneLoader.h"
#include "engine/world/navigation/Navigation.h"
#include "engine/world/physics/Physics.h"
#include "game/building/Constructable.h"
#include "game/building/Construction.h"
#include "game/managers/DataManager.h"
#include "game/quests/QuestsManager.h"
#include "game/ship/Ship.h"
#include "game/ship/ShipDock.h"
#include "game/ship/ShipyardBuilding.h"
#include "game/unlockable_areas/SpendArea.h"
#include "tests/support/ShippedContentRoot.h"

namespace game {
namespace {

constexpr std::uint32_t kGroundMask = 1u << 6;

bool IsOnGround(const engine::Vector3& at) {
    engine::Physics::SyncTransforms();
    return engine::Physics::Raycast(at + engine::Vector3(0, 0.5f, 0), engine::Vector3(0, -1, 0),
                                    1.0f, kGroundMask);
}

// Tidehold launched from its first step, the chain kept idle.
class ShippedShipyardTest : public ::testing::Test {
protected:
    // The loader, the level index and the idle chain must be in place before Launch loads the
    // scene, so that the level starts with them.
    void SetUp() override {
        rt.SetSceneLoader(
            std::make_unique<engine::ContentSceneLoader>(engine::Resources::ContentRoot()));
        DataManager::SetCurrentLevelIndex(1);
        QuestsManager::SetIsChainSwitchedOff(true);
        Launch();
    }

    // A failed ASSERT here leaves this helper but not the test that called it, which is why the
    // tests check the yard for null themselves. Five frames, about 0.08 s, let the loaded objects
    // start.
    void Launch() {
        ASSERT_TRUE(rt.LoadScene("Game Scene"));
        for (int i = 0; i < 5; ++i) rt.Frame(1.0f / 60);
    }

    // Goes through every match instead of stopping at the first, so a second shipyard fails the
    // test. With none found it returns null.
    ShipyardBuilding* Yard() {
        ShipyardBuilding* found = nullptr;
        int count = 0;
        for (ShipyardBuilding* yard : rt.FindObjectsOfType<ShipyardBuilding>(true)) {
            found = yard;
            ++count;
        }
        EXPECT_EQ(count, 1) << "Tidehold has one shipyard";
        return found;
    }

    // What the player sees of the yard's ship and its dock.
    static bool IsShown(const engine::Behaviour* part) {
        // A null part reads as hidden, so a missing reference shows up at the ASSERT_TRUE after
        // building, not before it.
        return part && part->GetGameObject().IsActiveInHierarchy();
    }

    // Pays every phase of the yard's construction, in order.
    void Build(ShipyardBuilding& yard) {
        const Constructable* constructable = yard.GetConstructable();
        ASSERT_NE(constructable, nullptr);
        ASSERT_EQ(constructable->Constructions().size(), 1u);
        Construction* construction = constructable->Constructions()[0].Get();
        ASSERT_NE(construction, nullptr);
        ASSERT_EQ(construction->phases.size(), 2u);
        for (const ConstructionPhase& phase : construction->phases) {
            SpendArea* area = phase.FindSpendArea();
            ASSERT_NE(area, nullptr);
            ASSERT_FALSE(area->Required().empty()) << "each phase has a price";
            // Completes the phase without items in the inventory. The 30 frames that follow, half
            // a second, let the construction react before the next phase's area is used.
            area->SetAsCompletedForcefully();
            for (int i = 0; i < 30; ++i) rt.Frame(1.0f / 60);
        }
    }

    // Declared before the runtime so that it is destroyed after it: the content is still there
    // while the runtime shuts down.
    testsupport::ShippedContentRoot content;
    engine::Runtime rt;
};

// At the plot by the north dock the yard stands unbuilt, its ship and dock
// hidden, whatever the relaunch; built, both appear, the ship moored at the
// dock, and stay on every later launch.
TEST_F(ShippedShipyardTest, ItsShipAndDockAppearOnlyOnceTheYardIsBuiltAlsoAfterARelaunch) {
    const size_t errorsBefore = engine::Log::Count(engine::LogLevel::Error);
    ShipyardBuilding* yard = Yard();
    ASSERT_NE(yard, nullptr);
    EXPECT_EQ(yard->ID(), "1_Building0");
    EXPECT_EQ(yard->Level(), 0);
    EXPECT_FALSE(IsShown(yard->ship.Get()));
    EXPECT_FALSE(IsShown(yard->shipDock.Get()));
    Launch();
    yard = Yard();
    ASSERT_NE(yard, nullptr);
    EXPECT_FALSE(IsShown(yard->ship.Get())) << "a relaunch at level 0 keeps them hidden";

    Build(*yard);
    EXPECT_EQ(yard->Level(), 1);
    ASSERT_TRUE(IsShown(yard->ship.Get()));
    ASSERT_TRUE(IsShown(yard->shipDock.Get()));
    EXPECT_EQ(yard->shipDock->AssignedShip(), yard->ship.Get());
    EXPECT_FALSE(yard->ship->IsPlayersShip());

    // The test saves nothing itself, so level 1 after this load shows that completing the phases
    // stored the progress.
    Launch();
    yard = Yard();
    ASSERT_NE(yard, nullptr);
    EXPECT_EQ(yard->Level(), 1);
    EXPECT_TRUE(IsShown(yard->ship.Get())) << "the relaunch shows the built yard's ship";
    EXPECT_TRUE(IsShown(yard->shipDock.Get()));
    EXPECT_EQ(yard->shipDock->AssignedShip(), yard->ship.Get());
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), errorsBefore);
}

// The yard's dock works as a dock: the hero lands on the island's ground,
// the ship moors on the water mesh and sails from there to the far isle's
// landing over water.
TEST_F(ShippedShipyardTest, ItsDockLandsOnGroundAndItsShipSailsToTheFarIsle) {
    ShipyardBuilding* yard = Yard();
    ASSERT_NE(yard, nullptr);
    for (const ConstructionPhase& phase : yard->GetConstructable()->Constructions()[0]->phases)
        EXPECT_TRUE(IsOnGround(phase.FindSpendArea()->GetTransform().Position()))
            << "the hero pays standing on the island";
    Build(*yard);
    ShipDock* home = yard->shipDock.Get();
    ASSERT_NE(home, nullptr);
    ASSERT_NE(home->playerPoint.Get(), nullptr);
    ASSERT_NE(home->shipPoint.Get(), nullptr);
    const engine::Vector3 landing = home->playerPoint->Position();
    EXPECT_TRUE(IsOnGround(landing)) << "the hero lands on the island";

    engine::NavMeshHit hit;
    EXPECT_FALSE(engine::Navigation::SamplePosition(engine::NavMeshKind::Water, landing, hit, 0.5f,
                                                    engine::Navigation::kWalkableAreas))
        << "the dock's land side is no water";
    const engine::Vector3 mooring = home->shipPoint->Position();
    EXPECT_FALSE(IsOnGround(mooring)) << "the ship moors off the island";
    // On success hit holds the water point found within 0.5 of the mooring, and the voyage below
    // starts from it.
    ASSERT_TRUE(engine::Navigation::SamplePosition(engine::NavMeshKind::Water, mooring, hit, 0.5f,
                                                   engine::Navigation::kWalkableAreas))
        << "the ship moors on the water mesh";
    const ShipDock* farIsle = nullptr;
    for (const ShipDock* dock : rt.FindObjectsOfType<ShipDock>(true))
        if (dock->GetGameObject().Name() == "Far Isle Dock") farIsle = dock;
    ASSERT_NE(farIsle, nullptr);
    ASSERT_NE(farIsle->shipPoint.Get(), nullptr);
    const engine::NavPath voyage = engine::Navigation::FindPath(
        engine::NavMeshKind::Water, hit.position, farIsle->shipPoint->Position(),
        engine::Navigation::kWalkableAreas);
    // Complete means the path reaches the far dock; a route cut off by land would not have this
    // status.
    EXPECT_EQ(voyage.status, engine::NavPathStatus::Complete);
}

}  // namespace
}  // namespace game
