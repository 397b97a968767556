/*
 * Plays the fall and repair of a town house on the shipped content: the house is built, struck
 * until it collapses, replaced by a ruin, and raised again by paying for the ruin's repair. The
 * fixture holds the runtime and the house; its helpers strike as a raider would, find the ruin and
 * read what is still owed. Loading the game scene again stands for a quit and relaunch, so saved
 * state has to carry over, and pointers into the scene have to be fetched anew after it. The last
 * test reads the configuration of the buildings instead of playing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/ContentSceneLoader.h"
#include "engine/data/Preferences.h"
#include "engine/data/Resources.h"
#include "engine/world/physics/Collider.h"
#include "engine/world/physics/Physics.h"
#include "game/building/CollapsedBuilding.h"
#include "game/building/Constructable.h"
#include "game/building/Construction.h"
#include "game/building/HouseBuilding.h"
#include "game/damageables/Damageable.h"
#include "game/inventory/ItemData.h"
#include "game/managers/DataManager.h"
#include "game/quests/QuestsManager.h"
#include "game/unlockable_areas/ItemRequirements.h"
#include "game/unlockable_areas/SpendArea.h"
#include "tests/support/ShippedContentRoot.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kBuildingLayer = 9;
// The first house of Tidehold's town quarter.
constexpr const char* kHouseID = "1_Building2";

// Tidehold launched as a player finds it, the chain kept idle; a relaunch
// loads the game scene again on the same store.
class ShippedCollapseTest : public ::testing::Test {
protected:
    // The level index and the idle chain are set before Launch, so the first load already runs
    // with them. A fatal failure in here, also one inside Launch, keeps the test body from
    // running.
    void SetUp() override {
        rt.SetSceneLoader(
            std::make_unique<engine::ContentSceneLoader>(engine::Resources::ContentRoot()));
        DataManager::SetCurrentLevelIndex(1);
        QuestsManager::SetIsChainSwitchedOff(true);
        wood = engine::Resources::Load<ItemData>("ItemDatas/Wood");
        ASSERT_NE(wood, nullptr);
        Launch();
    }

    // Looks the house up again by its ID after each load. The search includes inactive objects
    // (the true argument), because a collapsed house is switched off and still has to be found.
    void Launch() {
        ASSERT_TRUE(rt.LoadScene("Game Scene"));
        Run(0.1f);
        house = nullptr;
        for (HouseBuilding* found : rt.FindObjectsOfType<HouseBuilding>(true))
            if (found->ID() == kHouseID) house = found;
        ASSERT_NE(house, nullptr) << kHouseID << " is a house";
    }

    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame instead of cutting off: 0.1 s is about 6 frames,
        // and a quotient of 5.9999 still gives 6, not 5.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) rt.Frame(kFrame);
    }

    // Completes the first construction's first phase without paying for it, then runs 60 frames so
    // the house reaches level 1. It needs a house still at level 0.
    void Build() {
        ASSERT_EQ(house->Level(), 0);
        Construction* construction = house->GetConstructable()->Constructions()[0].Get();
        ASSERT_NE(construction, nullptr);
        construction->phases[0].FindSpendArea()->SetAsCompletedForcefully();
        Run(1);
        ASSERT_EQ(house->Level(), 1);
    }

    // What a raider next to the house finds on the building layer and
    // would strike.
    Damageable* RaidersTarget() {
        engine::Physics::SyncTransforms();
        // The collider may sit on a child, so the Damageable is searched for upwards from it. One
        // that is disabled or not targetable is passed over and the search goes on.
        for (engine::Collider* collider : engine::Physics::OverlapSphere(
                 house->GetTransform().Position(), 1.5f, 1u << kBuildingLayer)) {
            auto* target = collider->GetGameObject().GetComponentInParent<Damageable>();
            if (target && target->IsActiveAndEnabled() && target->IsTargetable()) return target;
        }
        return nullptr;
    }

    // Strikes of 40 until the house falls; the number of strikes it took.
    int HitUntilCollapsed() {
        // The target is looked up anew before each strike. The loop ends on collapse, when no
        // target is found, or after 100 strikes, so a house that cannot fall fails a test instead
        // of hanging it. Callers therefore check IsCollapsed themselves.
        int strikes = 0;
        while (!house->IsCollapsed() && strikes < 100) {
            Damageable* target = RaidersTarget();
            if (!target) break;
            target->GetHit(40, nullptr);
            ++strikes;
            rt.Frame(kFrame);
        }
        Run(0.2f);
        return strikes;
    }

    // The ruin standing in for the house, shown.
    CollapsedBuilding* ShownRuin() {
        // OriginalBuilding ties a ruin to this house, so ruins of other buildings do not count,
        // and neither does one that is hidden.
        for (CollapsedBuilding* ruin : rt.FindObjectsOfType<CollapsedBuilding>())
            if (ruin->OriginalBuilding() == house && ruin->GetGameObject().IsActiveInHierarchy())
                return ruin;
        return nullptr;
    }

    // Null means the ruin has no construction to pay for. A construction that is there needs at
    // least one phase.
    static SpendArea* Repair(CollapsedBuilding& ruin) {
        const Constructable* constructable = ruin.GetConstructable();
        if (!constructable || constructable->Constructions().empty()) return nullptr;
        const Construction* construction = constructable->Constructions()[0].Get();
        return construction ? construction->phases[0].FindSpendArea() : nullptr;
    }

    // Gives what remains to be paid, which falls as wood is spent. The result is 0 both when
    // nothing is owed and when there is no wood entry.
    static int WoodOwed(const SpendArea& repair) {
        const ItemRequirements* owed = repair.GetItemRequirements();
        const InventoryItem* entry = owed ? owed->FindFirstByDataID("Wood") : nullptr;
        return entry ? entry->Count : 0;
    }

    // The default of -1 keeps a key that was not written apart from a saved 0 or 1.
    int Int(const std::string& key) { return engine::Preferences::Current().GetInt(key, -1); }

    // Members are built in this order and destroyed in reverse, so the content root is in place
    // before the runtime and outlasts it.
    testsupport::ShippedContentRoot content;
    engine::Runtime rt;
    const ItemData* wood = nullptr;
    HouseBuilding* house = nullptr;
};

TEST_F(ShippedCollapseTest, AHouseHitHardFallsIntoItsRuinWhoseRepairIsPaidAcrossARelaunch) {
    // SetUp has launched the scene by now, so its errors are not counted, while those of the
    // relaunches below are.
    const size_t errorsBefore = engine::Log::Count(engine::LogLevel::Error);
    EXPECT_EQ(RaidersTarget(), nullptr) << "a staked-out site is no target";
    Build();
    Damageable* target = RaidersTarget();
    ASSERT_EQ(target, house->GetDamageable()) << "raiders strike the house's own health";
    EXPECT_EQ(target->GetGameObject().Layer(), kBuildingLayer);

    const int strikes = HitUntilCollapsed();
    ASSERT_TRUE(house->IsCollapsed());
    EXPECT_GT(strikes, 1) << "one strike does not bring a house down";
    EXPECT_FALSE(house->GetGameObject().IsActiveInHierarchy());
    EXPECT_EQ(Int(std::string(kHouseID) + "IsCollapsedSave"), 1);
    EXPECT_EQ(house->CollapsingCount(), 1);
    CollapsedBuilding* ruin = ShownRuin();
    ASSERT_NE(ruin, nullptr) << "the house leaves a ruin";
    EXPECT_LT(glm::length(ruin->GetTransform().Position() - house->GetTransform().Position()),
              0.01f);
    SpendArea* repair = Repair(*ruin);
    ASSERT_NE(repair, nullptr);
    EXPECT_TRUE(repair->GetGameObject().IsActiveInHierarchy()) << "its repair can be paid";
    const int price = WoodOwed(*repair);
    // A price of 1 would make the half 0, and nothing would be paid before the relaunch. An odd
    // price such as 5 splits into 2 paid now and 3 still owed afterwards.
    ASSERT_GE(price, 2);

    // Half paid, then the game is quit.
    EXPECT_EQ(repair->ItemSpent(*wood, price / 2), price / 2);
    Launch();
    EXPECT_TRUE(house->IsCollapsed()) << "a collapsed house stays collapsed";
    EXPECT_FALSE(house->GetGameObject().IsActiveInHierarchy());
    EXPECT_EQ(house->CollapsingCount(), 1) << "the relaunch is no new collapse";
    ruin = ShownRuin();
    ASSERT_NE(ruin, nullptr) << "the relaunch shows the ruin";
    repair = Repair(*ruin);
    ASSERT_NE(repair, nullptr);
    EXPECT_EQ(WoodOwed(*repair), price - price / 2) << "the half paid is kept";

    // Pays exactly the rest, 3 of the 5 in the example, so the repair completes only if the
    // earlier payment was kept.
    repair->ItemSpent(*wood, price - price / 2);
    Run(1);
    EXPECT_FALSE(house->IsCollapsed());
    EXPECT_TRUE(house->GetGameObject().IsActiveInHierarchy()) << "the house stands again";
    EXPECT_EQ(house->Level(), 1);
    EXPECT_TRUE(house->GetDamageable()->IsMaxHealth());
    EXPECT_EQ(Int(std::string(kHouseID) + "IsCollapsedSave"), 0);
    EXPECT_EQ(ShownRuin(), nullptr) << "the ruin is gone";
    EXPECT_EQ(RaidersTarget(), house->GetDamageable()) << "and can be struck again";

    // Repaired, it stands on the next launch too.
    Launch();
    EXPECT_FALSE(house->IsCollapsed());
    EXPECT_EQ(house->Level(), 1);
    EXPECT_EQ(ShownRuin(), nullptr);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), errorsBefore);
}

TEST_F(ShippedCollapseTest, ASecondCollapseInTheSameRunShowsTheRuinAgainAtItsFullPrice) {
    const size_t errorsBefore = engine::Log::Count(engine::LogLevel::Error);
    Build();
    HitUntilCollapsed();
    ASSERT_TRUE(house->IsCollapsed());
    CollapsedBuilding* ruin = ShownRuin();
    ASSERT_NE(ruin, nullptr);
    SpendArea* repair = Repair(*ruin);
    ASSERT_NE(repair, nullptr);
    const int price = WoodOwed(*repair);
    // Paying everything at once raises the house within the same scene, so the next collapse meets
    // whatever the first repair left behind, with no reload in between.
    repair->ItemSpent(*wood, price);
    Run(1);
    ASSERT_FALSE(house->IsCollapsed());

    HitUntilCollapsed();
    ASSERT_TRUE(house->IsCollapsed());
    EXPECT_EQ(house->CollapsingCount(), 2);
    ruin = ShownRuin();
    ASSERT_NE(ruin, nullptr) << "the second collapse shows a ruin too";
    repair = Repair(*ruin);
    ASSERT_NE(repair, nullptr);
    EXPECT_TRUE(repair->GetGameObject().IsActiveInHierarchy());
    // The price was read before the first payment; a ruin that kept its paid-off requirements
    // would owe 0 here.
    EXPECT_EQ(WoodOwed(*repair), price) << "a new collapse costs the full price";
    EXPECT_EQ(ruin->Level(), 0);

    Launch();
    EXPECT_TRUE(house->IsCollapsed());
    EXPECT_EQ(house->CollapsingCount(), 2);
    ASSERT_NE(ShownRuin(), nullptr);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), errorsBefore);
}

// A house turned on its plot leaves its ruin turned the same way, so the
// repair is paid where its own construction was, in front of it.
TEST_F(ShippedCollapseTest, ATurnedHousesRepairIsPaidWhereItsOwnConstructionWas) {
    Build();
    // The turn comes before the patch position is read, so ownPatch already lies on the turned
    // side. A ruin at the right place but without the rotation would put an off-centre patch a
    // quarter turn away.
    house->GetTransform().SetEulerAngles(engine::Vector3(0, 90, 0));
    const SpendArea* own = house->GetConstructable()->Constructions()[0]->phases[0].FindSpendArea();
    ASSERT_NE(own, nullptr);
    const engine::Vector3 ownPatch = own->GetTransform().Position();
    HitUntilCollapsed();
    ASSERT_TRUE(house->IsCollapsed());
    CollapsedBuilding* ruin = ShownRuin();
    ASSERT_NE(ruin, nullptr);
    const SpendArea* repair = Repair(*ruin);
    ASSERT_NE(repair, nullptr);
    EXPECT_LT(glm::length(repair->GetTransform().Position() - ownPatch), 0.01f);
}

// Every building raiders can strike falls into a ruin of its own kind whose
// repair has a price and a patch to pay it at.
TEST_F(ShippedCollapseTest, EveryTownBuildingHasARuinWithAPricedRepair) {
    // Counted so that the loop cannot pass by finding nothing to check.
    int buildings = 0;
    for (Building* building : rt.FindObjectsOfType<Building>(true)) {
        // A ruin is itself a Building, so it is left out, as are buildings without a Damageable.
        if (dynamic_cast<CollapsedBuilding*>(building) || !building->GetDamageable()) continue;
        SCOPED_TRACE(building->GetGameObject().Name());
        ++buildings;
        const CollapsedBuilding* ruin = building->collapsedBuildingPrefab.Get();
        ASSERT_NE(ruin, nullptr) << "a building raiders can strike has a ruin";
        // The template is not awake: its configuration is read.
        const auto* constructable = ruin->GetGameObject().GetComponent<Constructable>();
        ASSERT_NE(constructable, nullptr);
        ASSERT_EQ(constructable->constructions.size(), 1u) << "one repair";
        const Construction* repair = constructable->constructions[0].Get();
        ASSERT_NE(repair, nullptr);
        ASSERT_EQ(repair->phases.size(), 1u);
        EXPECT_FALSE(repair->phases[0].itemRequirements.IsEmpty()) << "the repair has a price";
        EXPECT_NE(repair->phases[0].FindSpendArea(), nullptr);
        EXPECT_EQ(ruin->levelGroups.size(), 2u) << "rubble, then nothing once repaired";
    }
    EXPECT_GE(buildings, 8) << "the centre tower, houses, workshops and towers";
}

}  // namespace
}  // namespace game
