/*
 * Tests houses, production buildings and conversion buildings on one shared fixture, with emphasis
 * on what is saved and when. SetUp prepares an inactive level, inventory, item pools and a distant
 * hero; a test makes its buildings and villagers under the level and then starts it, which gives
 * out ids and reads the stored state. The hero's visits are played by calling the buildings'
 * trigger hooks directly, and time passes by stepping frames. Goods are followed through the
 * inventory, the pools and a preferences store that records its commits, so a test can ask what a
 * relaunch would find.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CommitRecordingStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/Preferences.h"
#include "engine/data/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/physics/SphereCollider.h"
#include "engine/world/tween/TweenService.h"
#include "game/building/AutoProductionBuilding.h"
#include "game/conversion_building/ConversionBuilding.h"
#include "game/building/HouseBuilding.h"
#include "game/collectables/Collectable.h"
#include "game/building/ProductThrow.h"
#include "game/collectables/PlayerCollectManager.h"
#include "game/controllers/LevelController.h"
#include "game/damageables/Damageable.h"
#include "game/damageables/HealthController.h"
#include "game/inventory/InventoryManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/LevelManager.h"
#include "game/npc/GlobalNPCManager.h"
#include "game/npc/Villager.h"
#include "game/player/Player.h"
#include "game/conversion_building/ConversionItemResultUIElement.h"
#include "game/building/VillagerAssignBuildingVillagerCountUI.h"
#include "game/unlockable_areas/SpendArea.h"
#include "game/utility/incremental_value/IncrementalFloatData.h"
#include "game/utility/incremental_value/IncrementalIntegerData.h"
#include "game/utility/object_pooling/ObjectPoolingManager.h"

using namespace game;
using engine::Vector3;
namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 0.02f;  // one frame is one physics step
const Vector3 kBuildingAt(0, 0, 0);
// Far beyond the hero's collect radius of 1.5, so nothing made at the building is picked up by
// accident.
const Vector3 kFarAway(40, 0, 0);

// The hero whose walking the test decides.
class StandingPlayer : public Player {
public:
    // Set by the test in place of real movement, because buildings ask IsMoving before handing
    // products to the hero.
    bool isWalking = false;
    bool IsMoving() const override { return isWalking; }
};

// A level with its controller, the NPC manager, the inventory with the
// shipped item definitions, one pool per pooled item kind (each at the
// index its definition names) and a hero far from everything, whose collect
// trigger picks up ready collectables. Buildings and villagers are made
// under the level, which then numbers them and hands out their ids
// ("0_Building<n>"); a building's level is put in the store beforehand.
class TownBuildingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearCapture();
        _previousRoot = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot(fs::path(TIDEHOLD_SOURCE_DIR) / "content");
        // Tests write through this pointer and read through Preferences::Current(), which relies
        // on the installed store being the current one.
        store = &testing_game::CommitRecordingStore::Install();

        inventory = rt.CreateObject("Inventory")->AddComponent<InventoryManager>();
        gm = rt.CreateObject("Game Manager")->AddComponent<GameManager>();
        auto* levels = rt.CreateObject("Level Manager")->AddComponent<LevelManager>();
        gm->levelManager = levels;
        levelObject = rt.CreateObject("Level 0");
        levelObject->SetActive(false);
        level = levelObject->AddComponent<LevelController>();
        levels->currentLevel = level;
        npcs = rt.CreateObject("NPC Manager")->AddComponent<GlobalNPCManager>();

        wood = inventory->GetItemDataByID("Wood");
        stone = inventory->GetItemDataByID("Stone");
        plank = inventory->GetItemDataByID("Plank");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // three definitions without checking them.
        ASSERT_TRUE(wood && stone && plank);
        MakePools({wood, stone, plank});

        engine::GameObject* hero = rt.CreateObject("Hero");
        // Woken after collider, health and collect trigger are wired, so the player starts with
        // its collector in place.
        hero->SetActive(false);
        hero->GetTransform().SetPosition(kFarAway);
        hero->AddComponent<HealthController>()->maxHealth = 10;
        playerCollider = hero->AddComponent<engine::SphereCollider>();
        playerCollider->radius = 0.3f;
        player = hero->AddComponent<StandingPlayer>();
        engine::GameObject* collectArea = rt.CreateObject("Collect Area", &hero->GetTransform());
        auto* trigger = collectArea->AddComponent<engine::SphereCollider>();
        trigger->isTrigger = true;
        trigger->radius = 1.5f;
        collector = collectArea->AddComponent<PlayerCollectManager>();
        player->playerCollectManager = collector;
        hero->SetActive(true);
        gm->Player = player;
    }
    // The item definitions come from the content and not from this fixture, so the pool indexes
    // that MakePools wrote into them are put back.
    void TearDown() override {
        for (auto& [data, index] : _poolIndexes) data->OwnerPoolIndex = index;
        engine::Resources::SetContentRoot(_previousRoot);
    }

    // A definition names its pool by index, so the index is taken just before its pool is
    // appended: Wood gets 0, Stone 1 and Plank 2. The former index is noted for TearDown.
    void MakePools(const std::vector<ItemData*>& kinds) {
        engine::GameObject* poolsObject = rt.CreateObject("Object Pooling Manager");
        // Inactive until the list is complete, so the pooling manager wakes with every pool
        // present.
        poolsObject->SetActive(false);
        pools = poolsObject->AddComponent<ObjectPoolingManager>();
        for (ItemData* data : kinds) {
            _poolIndexes.emplace_back(data, data->OwnerPoolIndex);
            data->OwnerPoolIndex = static_cast<int>(pools->ObjectPools.size());
            // Built in the staging scene, so the template itself does not stand in the played
            // level.
            engine::GameObject* c = _templates.CreateObject(data->ID + " Collectable");
            auto* sphere = c->AddComponent<engine::SphereCollider>();
            sphere->isTrigger = true;
            sphere->radius = 0.3f;
            sphere->SetEnabled(false);
            auto* collectable = c->AddComponent<Collectable>();
            collectable->itemData = data;
            collectable->colliders.push_back(sphere);
            ObjectPool pool;
            pool.poolObjectPrefab = c;
            pools->ObjectPools.push_back(pool);
        }
        poolsObject->SetActive(true);
    }

    // The fixture's counter has to agree with the level's numbering: the first building made is
    // "0_Building0", the next "0_Building1". The stored level is therefore written under the id
    // the building will receive, and buildings have to be made in that order before the level is
    // initialised.
    template <class T>
    T* MakeBuilding(const std::string& name, int savedLevel) {
        const std::string id = "0_Building" + std::to_string(_buildingCount++);
        engine::PreferencesStore& prefs = engine::Preferences::Current();
        prefs.SetInt(id + Building::kLevelKeySuffix, savedLevel);
        engine::GameObject* object = rt.CreateObject(name, &levelObject->GetTransform());
        object->GetTransform().SetPosition(kBuildingAt);
        object->AddComponent<HealthController>()->maxHealth = 100;
        auto* building = object->AddComponent<T>();
        building->damageable = object->AddComponent<Damageable>();
        for (int k = 0; k < 3; ++k) {
            BuildingLevelGroup group;
            group.parent = rt.CreateObject("Level " + std::to_string(k), &object->GetTransform());
            building->levelGroups.push_back(group);
        }
        // Capacity by level: 0 unbuilt, 3 at level 1, 5 at level 2. Makers of other buildings
        // replace it.
        building->maxVillagerCountData = Integers({0, 3, 5});
        return building;
    }
    // Can also be called after the level has started; the housing pass then finds the newcomer
    // within the next frames.
    Villager* MakeVillager() {
        engine::GameObject* object = rt.CreateObject("Villager", &levelObject->GetTransform());
        object->AddComponent<HealthController>()->maxHealth = 10;
        return object->AddComponent<Villager>();
    }
    // The level numbers and initialises what was made, then plays its first frames.
    void StartLevel() {
        level->Initialize();
        // These 5 frames already count toward production: a test that runs 3.0 s next stands at
        // 3.1 s, which leaves a small margin after the third one-second cycle.
        Run(0.1f);
    }

    // The fixture owns the data through _assets and hands out a plain pointer that stays valid
    // until the fixture goes. The cast back is sound because the element was pushed one line
    // earlier.
    IncrementalIntegerData* Integers(std::vector<int> values) {
        auto data = std::make_unique<IncrementalIntegerData>();
        data->valuesByLevel = std::move(values);
        _assets.push_back(std::move(data));
        return static_cast<IncrementalIntegerData*>(_assets.back().get());
    }
    IncrementalFloatData* Floats(std::vector<float> values) {
        auto data = std::make_unique<IncrementalFloatData>();
        data->valuesByLevel = std::move(values);
        _assets.push_back(std::move(data));
        return static_cast<IncrementalFloatData*>(_assets.back().get());
    }

    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) rt.Frame(kFrame);
    }
    // Frames while the hero stands in building's volume, as the physics step reports it.
    void StandIn(Building& building, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
            // One stay call for each frame, as while a body rests in a trigger. The building's
            // timers therefore advance in step with the calls.
            building.OnTriggerStay(*playerCollider);
            rt.Frame(kFrame);
        }
    }
    // Moves the hero near and calls the hook by hand, so entering does not depend on the building
    // having a trigger collider. Tests pair it with Exit, which also takes the hero out of reach.
    void Enter(Building& building) {
        player->GetTransform().SetPosition(kBuildingAt + Vector3(0, 0, 2));
        building.OnTriggerEnter(*playerCollider);
    }
    void Exit(Building& building) {
        building.OnTriggerExit(*playerCollider);
        player->GetTransform().SetPosition(kFarAway);
    }
    int Count(const ItemData& data) const { return inventory->GetTotalCountByData(data); }
    // The wood of the saved inventory record, as a relaunch would read it.
    int SavedWood() const {
        const std::string record =
            engine::Preferences::Current().GetString(InventoryManager::SavedInventoryKey, "");
        const size_t at = record.find("\"DataID\":\"Wood\"");
        if (at == std::string::npos) return 0;
        const size_t count = record.find("\"Count\":", at);
        // Eight characters skip past "Count": with its quotes and colon, and stoi stops at the
        // first character that is not a digit, so "Count":7, gives 7.
        return count == std::string::npos ? 0 : std::stoi(record.substr(count + 8));
    }
    // The odd default tells a missing key from a stored 0 or -1.
    int Int(const std::string& key) const {
        return engine::Preferences::Current().GetInt(key, -100);
    }
    // Collectables of a kind out of their pool.
    std::vector<Collectable*> OutOfPool(const ItemData& data) {
        // Copies resting in a pool are inactive, so being active is what marks one as in use.
        // Kinds are compared by the address of their definition.
        std::vector<Collectable*> out;
        for (Collectable* c : rt.FindObjectsOfType<Collectable>())
            if (c->GetItemData() == &data && c->GetGameObject().IsActiveInHierarchy())
                out.push_back(c);
        return out;
    }

    engine::Runtime rt;
    testing_game::CommitRecordingStore* store = nullptr;
    GameManager* gm = nullptr;
    InventoryManager* inventory = nullptr;
    engine::GameObject* levelObject = nullptr;
    LevelController* level = nullptr;
    GlobalNPCManager* npcs = nullptr;
    ObjectPoolingManager* pools = nullptr;
    StandingPlayer* player = nullptr;
    engine::SphereCollider* playerCollider = nullptr;
    PlayerCollectManager* collector = nullptr;
    ItemData* wood = nullptr;
    ItemData* stone = nullptr;
    ItemData* plank = nullptr;

private:
    fs::path _previousRoot;
    // Initialised from rt, so it has to stay declared after it.
    engine::Scene& _templates = rt.CreateStagingScene("Templates");
    std::vector<std::unique_ptr<engine::Asset>> _assets;
    // The pool index each definition had before MakePools changed it.
    std::vector<std::pair<ItemData*, int>> _poolIndexes;
    // Number of the next building made; it also goes up when a relaunch builds a replacement.
    int _buildingCount = 0;
};

// --- Villager buildings ----------------------------------------------------------

class VillagerAssignBuildingTest : public TownBuildingTest {
protected:
    // A house with a count label.
    HouseBuilding* MakeHouse(int savedLevel) {
        HouseBuilding* house = MakeBuilding<HouseBuilding>("House", savedLevel);
        engine::GameObject* label = rt.CreateObject("Count", &house->GetTransform());
        auto* ui = label->AddComponent<VillagerAssignBuildingVillagerCountUI>();
        ui->canvasGroup = label->AddComponent<engine::CanvasGroup>();
        ui->countText =
            rt.CreateObject("Text", &label->GetTransform())->AddComponent<engine::Text>();
        house->countUI = ui;
        return house;
    }
    // The text has the form assigned/capacity, such as "1/3".
    static std::string Label(VillagerAssignBuilding& b) { return b.countUI->countText->text; }
};

TEST_F(VillagerAssignBuildingTest, TheHousingPassFillsByCapacityAndTheLabelShowsIt) {
    HouseBuilding* house = MakeHouse(1);
    // One more than the three places of level 1, so one villager has to be left without a home.
    for (int i = 0; i < 4; ++i) MakeVillager();
    StartLevel();
    EXPECT_EQ(house->MaxVillagerCount(), 3);
    EXPECT_EQ(house->Villagers().size(), 3u);
    EXPECT_FALSE(house->IsHaveEmptySpace());
    EXPECT_EQ(Label(*house), "3/3");
}

TEST_F(VillagerAssignBuildingTest, LoweringATargetUnassignsTheMostRecentAndSavesIt) {
    HouseBuilding* house = MakeHouse(1);
    StartLevel();
    std::vector<Villager*> villagers;
    for (int i = 0; i < 3; ++i) {
        villagers.push_back(MakeVillager());
        Run(kFrame);
    }
    // Assigned in the order given, whatever the pass did meanwhile.
    for (Villager* v : villagers) house->UnAssignAVillager(*v);
    for (Villager* v : villagers) house->AssignAVillager(*v, false);
    // With three assigned and a target of 1, the last two leave and the first stays. Label, both
    // sides of the assignment and the saved key are checked together, since they must change
    // together.
    house->SetSavedTargetAssignedVillagersCount(1);

    ASSERT_EQ(house->Villagers().size(), 1u);
    EXPECT_EQ(house->Villagers()[0].Get(), villagers[0]);
    EXPECT_EQ(villagers[1]->AssignedBuilding(), nullptr);
    EXPECT_EQ(villagers[2]->AssignedBuilding(), nullptr);
    EXPECT_EQ(Label(*house), "1/3");
    EXPECT_EQ(house->TargetAssignedVillagersCount(), 1);
    EXPECT_EQ(Int(house->ID() + VillagerAssignBuilding::kTargetCountKeySuffix), 1);
}

TEST_F(VillagerAssignBuildingTest, TheSavedTargetIsReadBackAtTheNextStart) {
    // Written before the house exists, under the id the first building will get. There are no
    // villagers, so the 2 can come from the store alone and not from a count of those assigned.
    store->SetInt("0_Building0" + std::string(VillagerAssignBuilding::kTargetCountKeySuffix), 2);
    HouseBuilding* house = MakeHouse(1);
    StartLevel();
    EXPECT_EQ(house->TargetAssignedVillagersCount(), 2);
}

TEST_F(VillagerAssignBuildingTest, ALevelUpRunsTheHousingPassOneSecondLater) {
    HouseBuilding* house = MakeHouse(1);
    StartLevel();
    Run(0.2f);
    ASSERT_TRUE(npcs->IsInitialized());
    int passes = 0;
    // Subscribed after the NPC manager is ready, so passes made while it started are not counted.
    npcs->OnHousingChecked.Subscribe([&passes] { ++passes; });
    house->LevelUpped(true);
    // 0.9 s is still short of the second, and the following 0.2 s bring it to 1.1 s.
    Run(0.9f);
    EXPECT_EQ(passes, 0);
    Run(0.2f);
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(house->MaxVillagerCount(), 5);
}

TEST_F(VillagerAssignBuildingTest, ARepairRunsTheHousingPassAndACollapseSendsVillagersAway) {
    HouseBuilding* house = MakeHouse(1);
    Villager* villager = MakeVillager();
    StartLevel();
    Run(0.2f);
    ASSERT_EQ(villager->AssignedBuilding(), house);
    // Both sides of the link are cleared: the house's list and the villager's own reference. A
    // villager still pointing at the house could not be placed again.
    house->Collapsed();
    EXPECT_TRUE(house->Villagers().empty());
    EXPECT_EQ(villager->AssignedBuilding(), nullptr);
    int passes = 0;
    npcs->OnHousingChecked.Subscribe([&passes] { ++passes; });
    house->Repaired();
    // No frame has run since the repair, so the pass happens within the call, unlike the delayed
    // one after a level-up.
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(villager->AssignedBuilding(), house);
}

TEST_F(VillagerAssignBuildingTest, TheLabelFadesInWhileThePlayerIsNearAndOutWhenThePlayerLeaves) {
    HouseBuilding* house = MakeHouse(1);
    StartLevel();
    VillagerAssignBuildingVillagerCountUI* ui = house->countUI.Get();
    // Starts from invisible, so an alpha of 1 later proves that the fade ran.
    ui->canvasGroup->alpha = 0;
    Enter(*house);
    EXPECT_TRUE(ui->GetGameObject().IsActiveSelf());
    Run(0.6f);
    EXPECT_FLOAT_EQ(ui->canvasGroup->alpha, 1);
    Exit(*house);
    // Leaving starts a fade that is under way at 0.1 s and over by 0.3 s. The label is switched
    // off at its end, not at its start, or it would vanish at once.
    Run(0.1f);
    EXPECT_TRUE(ui->GetGameObject().IsActiveSelf()) << "still fading";
    Run(0.2f);
    EXPECT_FLOAT_EQ(ui->canvasGroup->alpha, 0);
    EXPECT_FALSE(ui->GetGameObject().IsActiveSelf());
}

// --- Production ----------------------------------------------------------------------

class AutoProductionBuildingTest : public TownBuildingTest {
protected:
    // Filled by position in the tests: {1, {1}, true, 3, 2} is a one-second cycle, divisor 1,
    // stacking on, a limit of 3 and 2 stack points.
    struct Options {
        float duration = 10;
        std::vector<float> divisors = {1};
        bool stack = false;
        int stackLimit = 3;
        int stackPoints = 3;
    };
    AutoProductionBuilding* MakeMill(const Options& o, int savedLevel = 1) {
        auto* mill = MakeBuilding<AutoProductionBuilding>("Lumber Mill", savedLevel);
        mill->resultItemData = wood;
        // A list with one entry also serves level 1, the level most tests use.
        mill->unitProduceDurationData = Floats({o.duration});
        mill->produceDurationDivisionsByVillagerCount = o.divisors;
        mill->stack = o.stack;
        mill->maxStackedUnitCount = Integers({o.stackLimit});
        mill->maxVillagerCountData = Integers({0, 5});
        // Points and limit are separate numbers, so a test can give fewer places than the limit
        // allows.
        for (int k = 0; k < o.stackPoints; ++k) {
            engine::GameObject* point =
                rt.CreateObject("Stack " + std::to_string(k), &mill->GetTransform());
            point->GetTransform().SetLocalPosition(Vector3(2, 0.3f * static_cast<float>(k), 0));
            mill->stackPoints.push_back(&point->GetTransform());
        }
        return mill;
    }
    std::string StackKey(const Building& b) const {
        return b.ID() + AutoProductionBuilding::kStackedCountKeySuffix;
    }
};

TEST_F(AutoProductionBuildingTest, TheCycleIsTheDurationOverTheDivisorOfTheAssignedCount) {
    // One building per case, assigned by hand (the level has no spare villagers).
    std::vector<AutoProductionBuilding*> mills;
    for (int i = 0; i < 4; ++i) mills.push_back(MakeMill({10, {1, 2, 4}}));
    StartLevel();
    // The count picks the divisor: none gives 10 / 1, one 10 / 2, two 10 / 4. Five villagers are
    // past the end of the list and use its last entry, so they also give 2.5.
    const std::vector<std::pair<int, float>> cases = {{0, 10}, {1, 5}, {2, 2.5f}, {5, 2.5f}};
    for (size_t i = 0; i < cases.size(); ++i) {
        // Assigned straight after being made, before a frame in which the housing pass could place
        // them elsewhere.
        for (int k = 0; k < cases[i].first; ++k) mills[i]->AssignAVillager(*MakeVillager(), false);
        EXPECT_FLOAT_EQ(mills[i]->UnitProduceDuration(), cases[i].second)
            << cases[i].first << " villagers";
    }
}

TEST_F(AutoProductionBuildingTest, FiveWorkersMakeAProductEveryTwoAndAHalfSeconds) {
    AutoProductionBuilding* mill = MakeMill({10, {1, 2, 4}});
    for (int i = 0; i < 5; ++i) MakeVillager();
    StartLevel();
    Run(0.2f);
    ASSERT_EQ(mill->Villagers().size(), 5u) << "the housing pass fills the worker building first";
    // The cycle under way shortened to 2.5 s when they came; from the next product on, one per 2.5
    // s.
    const int before = Count(*wood);
    int frames = 0;
    while (Count(*wood) == before && frames++ < 200) rt.Frame(kFrame);
    ASSERT_LE(frames, 126);
    const int start = Count(*wood);
    // Measured from the moment of a product: nothing at 2.4 s, one by 2.6 s, the second by 5.1 s.
    Run(2.4f);
    EXPECT_EQ(Count(*wood), start);
    Run(0.2f);
    EXPECT_EQ(Count(*wood), start + 1);
    Run(2.5f);
    EXPECT_EQ(Count(*wood), start + 2);
    EXPECT_TRUE(OutOfPool(*wood).empty()) << "straight into the inventory, no object taken";
}

TEST_F(AutoProductionBuildingTest, ProductsFlyToAPlayerInTheVolumeAndAreCollectedOnLanding) {
    AutoProductionBuilding* mill = MakeMill({1});
    StartLevel();
    const int start = Count(*wood);
    Enter(*mill);
    // With the start-up frames 1.1 s have passed, so exactly one cycle is complete.
    Run(1.0f);
    // A cycle of flight: out of the pool and on its way, not counted yet.
    std::vector<Collectable*> flying = OutOfPool(*wood);
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_EQ(Count(*wood), start);
    Run(1.0f);
    EXPECT_EQ(Count(*wood), start + 1) << "landed by the hero and picked up";
    Exit(*mill);
    Run(1.0f);
    EXPECT_EQ(Count(*wood), start + 2) << "away, the next goes straight in";
}

TEST_F(AutoProductionBuildingTest,
       AStackStopsAtItsLimitAndAStandingPlayerTakesOneEveryTenthOfASecond) {
    AutoProductionBuilding* mill = MakeMill({1, {1}, true, 3, 3});
    StartLevel();
    Run(3.0f);
    ASSERT_EQ(mill->StackedProducts().size(), 3u);
    // Two more cycles pass. The pile, its reported count and the active copies must all stay at 3,
    // since a copy taken from the pool without a place would show in the last of them.
    Run(2.0f);
    EXPECT_EQ(mill->StackedProducts().size(), 3u) << "full: no more production";
    EXPECT_EQ(mill->StackedProductsCount(), 3);
    EXPECT_EQ(OutOfPool(*wood).size(), 3u);
    // Each on its own stack point.
    for (size_t k = 0; k < 3; ++k)
        EXPECT_LT(glm::distance(mill->StackedProducts()[k]->GetTransform().Position(),
                                mill->stackPoints[k]->Position()),
                  1e-4f);

    player->isWalking = true;
    Enter(*mill);
    StandIn(*mill, 0.3f);
    EXPECT_EQ(mill->StackedProducts().size(), 3u) << "a walking hero takes nothing";
    player->isWalking = false;
    // A single frame: the first product is handed over without waiting for the interval.
    StandIn(*mill, kFrame);
    EXPECT_EQ(mill->StackedProducts().size(), 2u) << "the top one at once";
    // Four frames later 0.08 s have passed since the first one, still under the tenth.
    StandIn(*mill, 0.08f);
    EXPECT_EQ(mill->StackedProducts().size(), 2u);
    // Now 0.12 s have passed and a second product is due. The checks are upper bounds from here
    // on, because the pile is below its limit and a new product may have been added.
    StandIn(*mill, 0.04f);
    EXPECT_LE(mill->StackedProducts().size(), 2u);
    StandIn(*mill, 0.2f);
    EXPECT_LE(mill->StackedProducts().size(), 1u)
        << "production resumed meanwhile, at most one new";
}

TEST_F(AutoProductionBuildingTest, TakingTheWholeStackNeedsThreeTenthsOfASecond) {
    AutoProductionBuilding* mill = MakeMill({1, {1}, true, 3, 3});
    StartLevel();
    Run(3.0f);
    ASSERT_EQ(mill->StackedProducts().size(), 3u);
    const int start = Count(*wood);
    Enter(*mill);
    // Ten frames cover the takes at 0 and 0.1 s and leave one product; the next five cover the
    // take at 0.2 s.
    StandIn(*mill, 0.2f);
    EXPECT_EQ(mill->StackedProducts().size(), 1u);
    StandIn(*mill, 0.1f);
    EXPECT_EQ(mill->StackedProducts().size(), 0u);
    // Gives the last product time to fly to the hero and be counted.
    Run(0.5f);
    EXPECT_EQ(Count(*wood), start + 3);
    // Compared with the list and not with 0, since production goes on as soon as there is room.
    EXPECT_EQ(mill->StackedProductsCount(), static_cast<int>(mill->StackedProducts().size()));
}

TEST_F(AutoProductionBuildingTest, ASavedStackIsRestoredInPlaceAndACollapseClearsIt) {
    // Full at its limit of 2, so nothing new is made meanwhile.
    AutoProductionBuilding* mill = MakeMill({100, {1}, true, 2, 3});
    store->SetInt("0_Building0" + std::string(AutoProductionBuilding::kStackedCountKeySuffix), 2);
    // One frame in place of StartLevel's five: a product thrown to its point would still be on its
    // way and fail the position check.
    level->Initialize();
    rt.Frame(kFrame);
    ASSERT_EQ(mill->StackedProducts().size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
        engine::Transform& t = mill->StackedProducts()[k]->GetTransform();
        EXPECT_LT(glm::distance(t.Position(), mill->stackPoints[k]->Position()), 1e-4f)
            << "placed, not thrown";
        // Kill returns how many tweens it ended, so 0 shows that none was moving the product.
        EXPECT_EQ(engine::TweenService::Current().Kill(&t), 0) << "no tween on a restored product";
        EXPECT_FALSE(mill->StackedProducts()[k]->IsReadyToCollect());
    }
    EXPECT_EQ(mill->StackedProductsCount(), 2);

    mill->Collapsed();
    EXPECT_TRUE(mill->StackedProducts().empty());
    EXPECT_TRUE(OutOfPool(*wood).empty()) << "the pile goes back to its pool";
    // The saved count is cleared too; otherwise the next start would bring back a pile that the
    // collapse removed.
    EXPECT_EQ(Int(StackKey(*mill)), 0);
}

TEST_F(AutoProductionBuildingTest, EveryStackChangeIsSavedAtOnce) {
    AutoProductionBuilding* mill = MakeMill({1, {1}, true, 3, 3});
    StartLevel();
    for (int n = 1; n <= 3; ++n) {
        // The first round finds an empty pile, and a key that had not been written would read
        // -100, so the 0 must already have been saved at the start.
        EXPECT_EQ(Int(StackKey(*mill)), static_cast<int>(mill->StackedProducts().size()));
        Run(1.0f);
    }
    EXPECT_EQ(Int(StackKey(*mill)), 3) << "no quit or pause needed";
}

TEST_F(AutoProductionBuildingTest, AKillAtAnyFrameOfAHandOverFindsEachProductExactlyOnce) {
    AutoProductionBuilding* mill = MakeMill({1, {1}, true, 3, 3});
    StartLevel();
    Run(3.0f);
    ASSERT_EQ(mill->StackedProducts().size(), 3u);
    mill->isNeedsToVillagerToProduce = true;  // no more products while it is watched
    const int start = Count(*wood);
    Enter(*mill);
    // What a relaunch would find at every frame: the saved pile plus the saved inventory.
    for (int frame = 0; frame < 60; ++frame) {
        // 20 frames are 0.4 s, enough for the takes at 0, 0.1 and 0.2 s. The other 40 frames let
        // the flights end while the sum is still watched.
        if (frame < 20) mill->OnTriggerStay(*playerCollider);
        rt.Frame(kFrame);
        // Every product must be in one of the two saved places: 3 in the pile and none credited,
        // then 2 and 1, and so on to 0 and 3. A sum of 2 would be a lost product and 4 a doubled
        // one.
        EXPECT_EQ(Int(StackKey(*mill)) + SavedWood() - start, 3) << "frame " << frame;
    }
    EXPECT_EQ(Count(*wood), start + 3);
    // Each credit and the lowered pile were one commit.
    const auto commits = store->CommitsOf(StackKey(*mill));
    int handOvers = 0;
    for (const auto& commit : commits)
        if (commit.count(InventoryManager::SavedInventoryKey)) ++handOvers;
    EXPECT_EQ(handOvers, 3);
}

TEST_F(AutoProductionBuildingTest, AMissingStackPointTakesNoPooledObject) {
    // Six half-second cycles fit into the run, but there is one point for a limit of 3, so the
    // places and not the limit end the stacking.
    AutoProductionBuilding* mill = MakeMill({0.5f, {1}, true, 3, 1});
    StartLevel();
    Run(3.0f);
    EXPECT_EQ(mill->StackedProducts().size(), 1u);
    EXPECT_EQ(OutOfPool(*wood).size(), 1u) << "no stranded copies";
    EXPECT_EQ(mill->StackedProductsCount(), 1);
}

TEST_F(AutoProductionBuildingTest, ASavedPileLargerThanTheStackGoesToTheInventory) {
    AutoProductionBuilding* mill = MakeMill({100, {1}, true, 3, 2});
    store->SetInt("0_Building0" + std::string(AutoProductionBuilding::kStackedCountKeySuffix), 3);
    // Taken before the start, because the surplus is credited while the level starts.
    const int start = Count(*wood);
    StartLevel();
    // Of the 3 saved, 2 find a point and 1 goes to the inventory. The count drops to 2 with it, or
    // the next start would credit the surplus again.
    EXPECT_EQ(mill->StackedProducts().size(), 2u);
    EXPECT_EQ(Count(*wood), start + 1);
    EXPECT_EQ(mill->StackedProductsCount(), 2);
}

TEST_F(AutoProductionBuildingTest, AWorkerBoundBuildingWaitsForAVillagerAtItsPoint) {
    AutoProductionBuilding* mill = MakeMill({1});
    mill->isNeedsToVillagerToProduce = true;
    engine::GameObject* point = rt.CreateObject("Work Point", &mill->GetTransform());
    point->GetTransform().SetLocalPosition(Vector3(1, 0, 1));
    mill->villagerWorkingPoints.push_back(&point->GetTransform());
    StartLevel();
    const int start = Count(*wood);
    // Made after the start, so this building, the one with free places, receives the villager from
    // a housing pass in the next frames.
    Villager* villager = MakeVillager();
    Run(0.1f);
    ASSERT_EQ(villager->AssignedBuilding(), mill);
    Run(2.0f);
    EXPECT_EQ(Count(*wood), start) << "assigned, but not at work yet";
    // Starting to work also puts the villager on the working point.
    mill->AVillagerStartedToWork(*villager);
    EXPECT_LT(glm::distance(villager->GetTransform().Position(), point->GetTransform().Position()),
              1e-4f);
    // One frame is far less than the 1 s cycle: the time ran on during the wait and the finished
    // product was held back until someone worked.
    Run(kFrame);
    EXPECT_EQ(Count(*wood), start + 1);
    // Without a villager the output stops again, for two full cycles here.
    mill->UnAssignAVillager(*villager);
    Run(2.0f);
    EXPECT_EQ(Count(*wood), start + 1);
}

// --- Conversion ------------------------------------------------------------------------

class ConversionBuildingTest : public TownBuildingTest {
protected:
    // Three wood make one plank, in 2 s with the player present or 40 s without. The field area is
    // set to the new mill's spend area, so Pay and Owed act on the sawmill made last unless a test
    // changes it.
    ConversionBuilding* MakeSawmill(int savedLevel = 1) {
        auto* mill = MakeBuilding<ConversionBuilding>("Sawmill", savedLevel);
        mill->itemRequirements.List = {InventoryItem("Wood", 0, 3)};
        mill->resultItemData = plank;
        mill->manualConversionDuration = 2;
        mill->idleConversionDuration = 40;
        mill->maxVillagerCountData = Integers({0, 5});
        area = rt.CreateObject("Spend Area", &mill->GetTransform())->AddComponent<SpendArea>();
        mill->spendArea = area;
        return mill;
    }
    // Pays one unit at a time, as the spend area reports them. The inventory is not charged, so
    // wood counts in the tests change through pulls, refunds and products.
    void Pay(const ItemData& data, int units) {
        for (int i = 0; i < units; ++i) area->ItemSpent(data, 1);
    }
    // Units of one requirement already in the building, by its place in the recipe.
    int Held(const ConversionBuilding& mill, size_t i = 0) const {
        return mill.DroppedItems().List[i].Count;
    }
    // Units still to be paid, the counterpart of Held: for this recipe the two add up to 3.
    int Owed(const std::string& id) const { return area->GetItemRequirements()->OwedCount(id); }

    SpendArea* area = nullptr;
};

TEST_F(ConversionBuildingTest, TheThirdLogStartsAConversionAndAPlankLandsBehindTwoSecondsLater) {
    ConversionBuilding* mill = MakeSawmill();
    StartLevel();
    Enter(*mill);
    Pay(*wood, 2);
    EXPECT_EQ(Held(*mill), 2);
    EXPECT_FALSE(mill->IsInConversion());
    Pay(*wood, 1);
    EXPECT_TRUE(mill->IsInConversion());
    EXPECT_FALSE(area->GetGameObject().IsActiveSelf()) << "full: the area hides";
    Run(1.9f);
    EXPECT_TRUE(OutOfPool(*plank).empty());
    // 2.1 s in all. The inputs are used up at the moment the plank appears, and the area comes
    // back asking for the full three again.
    Run(0.2f);
    ASSERT_EQ(OutOfPool(*plank).size(), 1u);
    EXPECT_EQ(Held(*mill), 0);
    EXPECT_TRUE(area->GetGameObject().IsActiveSelf());
    EXPECT_EQ(Owed("Wood"), 3);
    // Thrown toward the back of the building (no mesh here: onto the point behind it).
    Run(1.0f);
    ASSERT_EQ(OutOfPool(*plank).size(), 1u);
    Collectable* thrown = OutOfPool(*plank)[0];
    EXPECT_LT(glm::distance(thrown->GetTransform().Position(),
                            kBuildingAt - mill->GetTransform().Forward()),
              1e-3f);
    EXPECT_TRUE(thrown->IsReadyToCollect());
}

TEST_F(ConversionBuildingTest, LeavingKeepsTheShareDoneAndReturningLateFinishesAtOnce) {
    ConversionBuilding* mill = MakeSawmill();
    StartLevel();
    Enter(*mill);
    Pay(*wood, 3);
    Run(1.0f);
    EXPECT_NEAR(mill->PassedTimeInConversion(), 1, 0.03f);
    // Leaving converts the time by share: 1 of 2 s becomes 20 of 40 s. The tolerance grows by the
    // same factor of 20, from 0.03 to 0.6.
    Exit(*mill);
    EXPECT_NEAR(mill->PassedTimeInConversion(), 20, 0.6f) << "half of 2 s is half of 40 s";
    EXPECT_EQ(Held(*mill), 3) << "inputs held are kept when the player leaves";
    Run(10.0f);
    EXPECT_NEAR(mill->PassedTimeInConversion(), 30, 0.7f);
    // Coming back does not scale the time down again: the 30 s are held against the manual 2 s, so
    // the conversion ends in the next frames.
    Enter(*mill);
    Run(2 * kFrame);
    EXPECT_EQ(OutOfPool(*plank).size(), 1u) << "30 s already exceed the manual 2 s";
}

TEST_F(ConversionBuildingTest, IdleTimeFollowsTheVillagerDivisorAndMayWaitForAVillager) {
    struct Case {
        int villagers;
        bool needsVillager;
        float idle;
        bool isRunning;
    };
    ConversionBuilding* a = MakeSawmill();
    ConversionBuilding* b = MakeSawmill();
    // Three villagers are past the end of this list and take its last divisor: 40 / 2 is 20. The
    // mill without villagers keeps 40.
    for (ConversionBuilding* m : {a, b}) m->idleConversionDurationDivisionsByVillagerCount = {1, 2};
    b->isNeedsToVillagerToIdle = true;
    StartLevel();
    for (int k = 0; k < 3; ++k) a->AssignAVillager(*MakeVillager(), false);
    EXPECT_FLOAT_EQ(a->IdleConversionDuration(), 20);
    EXPECT_FLOAT_EQ(b->IdleConversionDuration(), 40);
    // b's spend area is its own: fill both by their own areas.
    area = a->spendArea.Get();
    Pay(*wood, 3);
    area = b->spendArea.Get();
    Pay(*wood, 3);
    // The player has not entered either mill, so both are in idle mode and the difference comes
    // from the missing villager alone.
    Run(5.0f);
    EXPECT_NEAR(a->PassedTimeInConversion(), 5, 0.1f);
    EXPECT_NEAR(b->PassedTimeInConversion(), 0, 1e-6f)
        << "no villager: the idle conversion stands still";
}

TEST_F(ConversionBuildingTest, AutomaticPullsTakeOneEveryQuarterSecondAndKeepTheOwedListInStep) {
    ConversionBuilding* mill = MakeSawmill();
    mill->isGetsItemsAutomatically = true;
    inventory->AddItemToInventory(*wood, 5, true);
    StartLevel();
    // The first pull came on the first frame; the owed list dropped with it.
    EXPECT_EQ(Held(*mill), 1);
    EXPECT_EQ(Owed("Wood"), 2);
    EXPECT_EQ(Count(*wood), 4);
    // A unit paid now adds to the pulled one instead of wiping it.
    Pay(*wood, 1);
    EXPECT_EQ(Held(*mill), 2);
    EXPECT_EQ(Owed("Wood"), 1);
    // 0.4 s since the start, so the second pull at a quarter second completes the set: two pulled
    // and one paid.
    Run(0.3f);
    EXPECT_EQ(Held(*mill), 3);
    EXPECT_TRUE(mill->IsInConversion());
    // Of the 5 wood two were pulled; the paid unit did not come out of the stock, which leaves 3.
    EXPECT_EQ(Count(*wood), 3) << "nothing pulled beyond the limit";
    Run(1.0f);
    EXPECT_EQ(Count(*wood), 3);
}

TEST_F(ConversionBuildingTest, PullsComeAQuarterSecondApart) {
    ConversionBuilding* mill = MakeSawmill();
    mill->isGetsItemsAutomatically = true;
    inventory->AddItemToInventory(*wood, 5, true);
    // Started by hand in place of StartLevel, so the number of frames since the first pull is
    // known.
    level->Initialize();
    rt.Frame(kFrame);
    rt.Frame(kFrame);
    ASSERT_EQ(Held(*mill), 1);
    // 11 more frames put the test 0.24 s after the first pull, and the next 3 carry it past 0.25
    // s.
    Run(0.22f);
    EXPECT_EQ(Held(*mill), 1);
    Run(0.06f);
    EXPECT_EQ(Held(*mill), 2);
    Run(0.25f);
    EXPECT_EQ(Held(*mill), 3);
    EXPECT_EQ(Count(*wood), 2);
    EXPECT_TRUE(area->GetItemRequirements()->IsEmpty());
}

TEST_F(ConversionBuildingTest, ARecipeChangeAtALevelUpRefundsWhatItDiscards) {
    ConversionBuilding* mill = MakeSawmill();
    ConversionBuildingLevelProperties first;
    first.itemRequirements.List = {InventoryItem("Wood", 0, 3)};
    first.resultItemData = plank;
    ConversionBuildingLevelProperties second;
    second.itemRequirements.List = {InventoryItem("Stone", 0, 2)};
    second.resultItemData = plank;
    second.resultItemCount = 2;
    // Entry 0 is the recipe of level 1 and entry 1 that of level 2, so the level-up changes wood
    // into stone.
    mill->levelPropertiesList = {first, second};
    StartLevel();
    Enter(*mill);
    Pay(*wood, 2);
    // Taken after paying, which left the stock alone, so the rise by 2 is the refund itself.
    const int start = Count(*wood);
    mill->LevelUpped(true);
    EXPECT_EQ(Count(*wood), start + 2) << "the two logs held come back";
    ASSERT_EQ(mill->DroppedItems().List.size(), 1u);
    EXPECT_EQ(mill->DroppedItems().List[0].DataID, "Stone");
    // The same index now names the stone entry, which must start empty and not inherit the two
    // logs.
    EXPECT_EQ(Held(*mill), 0);
    EXPECT_EQ(Owed("Stone"), 2);
    EXPECT_EQ(Owed("Wood"), 0);
    EXPECT_EQ(mill->ResultItemCount(), 2);
}

}  // namespace

namespace {

// A relaunch of the sawmill: the building goes and a new one takes its id
// from the same store.
class ConversionRelaunchTest : public ConversionBuildingTest {
protected:
    // The id is read before the building is destroyed, and the new one is initialised with it
    // directly, without the level's numbering. Settings made on the old building, such as
    // automatic pulls, are not carried over. Afterwards area belongs to the new sawmill, so Owed
    // reads the restored list.
    ConversionBuilding* Relaunch(ConversionBuilding* mill) {
        const std::string id = mill->ID();
        rt.DestroyImmediate(&mill->GetGameObject());
        ConversionBuilding* again = MakeSawmill();
        again->Initialize(id);
        rt.Frame(kFrame);
        return again;
    }
};

TEST_F(ConversionRelaunchTest, InputsPaidOrPulledAreHeldAgainAfterARelaunch) {
    struct Case {
        int paid;
        int pulled;
    };
    // Started while empty: the sawmills of the loop get ids of their own and are initialised one
    // by one.
    StartLevel();
    int n = 0;
    for (const Case& c : {Case{2, 0}, Case{0, 1}, Case{1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.paid << " paid, " << c.pulled << " pulled");
        ConversionBuilding* mill = MakeSawmill();
        mill->isGetsItemsAutomatically = c.pulled > 0;
        const std::string id = "Sawmill " + std::to_string(n++);
        // MakeSawmill stored its level under the fixture's numbered id, so this id needs its own
        // entry.
        store->SetInt(id + Building::kLevelKeySuffix, 1);
        mill->Initialize(id);
        const int stock = Count(*wood);
        // Adds just what will be pulled, so after the pull the stock is back at its earlier
        // number. For one paid and one pulled, 2 units are held and 1 is owed.
        inventory->AddItemToInventory(*wood, c.pulled, true);
        rt.Frame(kFrame);  // its first frame: the first pull
        Pay(*wood, c.paid);
        ASSERT_EQ(Held(*mill), c.paid + c.pulled);
        ASSERT_EQ(Count(*wood), stock);
        mill = Relaunch(mill);
        EXPECT_EQ(Held(*mill), c.paid + c.pulled);
        EXPECT_EQ(Owed("Wood"), 3 - c.paid - c.pulled);
        // Removed before the next case, so its pulls cannot compete for the wood of the next
        // sawmill.
        rt.DestroyImmediate(&mill->GetGameObject());
    }
}

// An output lying behind the building when the game stops is owed, with the
// inputs it used up: the next start throws it again, and picking it up
// settles it, so a kill at any frame neither loses nor doubles a plank.
TEST_F(ConversionRelaunchTest, AnOutputNotPickedUpIsThrownAgainAtTheNextStart) {
    ConversionBuilding* mill = MakeSawmill();
    StartLevel();
    const int planks = Count(*plank);
    Enter(*mill);
    Pay(*wood, 3);
    Run(2.5f);
    ASSERT_EQ(OutOfPool(*plank).size(), 1u);
    EXPECT_EQ(mill->ThrownProductsCount(), 1);
    EXPECT_EQ(Owed("Wood"), 3) << "its wood is used up and saved so";
    // The game stops: the plank on the ground goes with the scene.
    Exit(*mill);
    // The pools outlive the building here, so the plank has to be taken off the ground by hand.
    // Left there, it would be counted together with the one thrown again.
    ProductThrow::Return(*OutOfPool(*plank)[0]);
    mill = Relaunch(mill);
    // Lets the new throw land before the plank is collected.
    Run(1.0f);
    std::vector<Collectable*> again = OutOfPool(*plank);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(mill->ThrownProductsCount(), 1);
    collector->Collect(*again[0]);
    Run(1.0f);
    EXPECT_EQ(Count(*plank), planks + 1);
    // Collecting clears the debt, and the second relaunch confirms that this was saved.
    EXPECT_EQ(mill->ThrownProductsCount(), 0);
    mill = Relaunch(mill);
    Run(1.0f);
    EXPECT_TRUE(OutOfPool(*plank).empty()) << "picked up: nothing is owed any more";
}

// A saved count no game could have made is refused with a line, not thrown.
TEST_F(ConversionRelaunchTest, AnUnbelievableSavedOutputCountThrowsNothing) {
    ConversionBuilding* mill = MakeSawmill();
    StartLevel();
    // Cleared here so that the count at the end holds one error for each of the two values.
    engine::Log::ClearCapture();
    // One value below zero and one just above the largest accepted, the two sides of the valid
    // range.
    for (const int saved : {-3, ConversionBuilding::kMaxThrownProducts + 1}) {
        store->SetInt(mill->ID() + ConversionBuilding::kThrownProductsSuffix, saved);
        mill = Relaunch(mill);
        Run(1.0f);
        EXPECT_TRUE(OutOfPool(*plank).empty()) << saved;
        EXPECT_EQ(mill->ThrownProductsCount(), 0) << saved;
    }
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 2);
}

TEST_F(ConversionRelaunchTest, AFullSetConvertsAfterARelaunch) {
    ConversionBuilding* mill = MakeSawmill();
    StartLevel();
    Pay(*wood, 3);
    ASSERT_TRUE(mill->IsInConversion());
    mill = Relaunch(mill);
    EXPECT_EQ(Held(*mill), 3);
    EXPECT_FALSE(area->GetGameObject().IsActiveSelf()) << "full: nothing more to pay";
    // The player has not entered, so the idle 40 s apply. One second more covers them even if the
    // conversion begins again from zero after the relaunch.
    Run(41.0f);
    EXPECT_EQ(OutOfPool(*plank).size(), 1u);
    EXPECT_EQ(Held(*mill), 0);
    EXPECT_EQ(Owed("Wood"), 3);
}

}  // namespace

namespace {

TEST_F(AutoProductionBuildingTest, TheProductBoardShowsTheItemAndFillsWithTheCycle) {
    struct Case {
        int level;
        bool isShown;
    };
    // Both buildings are made before the level starts, so they are numbered and initialised
    // together.
    for (const Case& c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.level);
        AutoProductionBuilding* mill = MakeMill({4}, c.level);
        mill->unitProduceCount = 2;
        engine::GameObject* board = rt.CreateObject("Product", &mill->GetTransform());
        auto* ui = board->AddComponent<ConversionItemResultUIElement>();
        ui->countText =
            rt.CreateObject("Count", &board->GetTransform())->AddComponent<engine::Text>();
        ui->nameText =
            rt.CreateObject("Name", &board->GetTransform())->AddComponent<engine::Text>();
        ui->iconImage =
            rt.CreateObject("Icon", &board->GetTransform())->AddComponent<engine::Image>();
        ui->progressBarFillImage =
            rt.CreateObject("Fill", &board->GetTransform())->AddComponent<engine::Image>();
        mill->resultUIElement = ui;
    }
    StartLevel();
    auto mills = rt.FindObjectsOfType<AutoProductionBuilding>(true);
    ASSERT_EQ(mills.size(), 2u);
    for (AutoProductionBuilding* mill : mills) {
        ConversionItemResultUIElement* ui = mill->resultUIElement.Get();
        // Visibility follows the level, but count, name and icon are checked on the hidden board
        // as well, so it has to be filled before it is shown.
        EXPECT_EQ(ui->GetGameObject().IsActiveSelf(), mill->Level() >= 1)
            << "level " << mill->Level();
        EXPECT_EQ(ui->countText->text, "x2");
        EXPECT_EQ(ui->nameText->text, wood->DisplayName);
        EXPECT_EQ(ui->iconImage->icon, wood->Icon);
    }
    // The search order is not relied on, so the running mill is picked by its level.
    AutoProductionBuilding* running = mills[0]->Level() == 1 ? mills[0] : mills[1];
    const int start = Count(*wood);
    Run(2.0f);
    // 2.1 s of a 4 s cycle is 0.525, within the tolerance around one half.
    EXPECT_NEAR(running->resultUIElement->Progress(), 0.5f, 0.03f);
    Run(2.1f);
    EXPECT_EQ(Count(*wood), start + 2) << "two per cycle";
    // About 4.2 s in all: the cycle ended at 4 s and the bar has started again from near zero.
    EXPECT_LT(running->resultUIElement->Progress(), 0.05f);
}

}  // namespace
