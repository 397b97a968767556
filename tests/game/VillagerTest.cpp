// Villagers, the NPC manager and its housing pass on a small town: a flat
// square of ground 80 units wide with a ground navigation mesh, a game
// manager whose level controller holds the town's buildings, and villagers
// with agents, health and an animator on their model.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/Preferences.h"
#include "engine/world/animation/Animator.h"
#include "engine/world/navigation/NavMeshAgent.h"
#include "engine/world/navigation/NavMeshSourceTag.h"
#include "engine/world/navigation/NavMeshSurface.h"
#include "engine/world/render/MaterialData.h"
#include "engine/world/render/MeshRenderer.h"
#include "game/building/CenterTowerBuilding.h"
#include "game/building/HouseBuilding.h"
#include "game/building/WorkerBuilding.h"
#include "game/controllers/LevelController.h"
#include "game/damageables/HealthController.h"
#include "game/dialogues/DialogueTrigger.h"
#include "game/dialogues/VillagerRescuedDialogueTrigger.h"
#include "game/managers/GameManager.h"
#include "game/managers/LevelManager.h"
#include "game/npc/AnimatorHandler.h"
#include "game/npc/GlobalNPCManager.h"
#include "game/npc/InjuredVillagerInteractable.h"
#include "game/npc/Villager.h"
#include "game/player/Player.h"
#include "game/quests/QuestReachPoint.h"
#include "game/utility/incremental_value/IncrementalIntegerData.h"
#include "tests/support/ShippedContentRoot.h"

using namespace game;
using engine::Vector3;

namespace {

// Builds a town by hand through one fixture, then steps the runtime in 0.02 second frames and
// checks where villagers are housed, how they move and what their animators show. A test first
// creates buildings and villagers under an inactive level object; Load then activates it, bakes
// the mesh, lets the level number its buildings and creates the manager. Frames run until the
// manager reports itself initialized, which is when the first housing pass has placed the
// villagers. Saved building levels are keyed by creation order, so buildings are made before Load
// and in hierarchy order. The rescue tests extend the same fixture, while the last test loads the
// shipped prefab into a runtime of its own.
constexpr float kFrame = 0.02f;

// Leaves out height, so a pivot that sits above or below the ground adds nothing to a distance.
// For example (3, 5, 4) and the origin are 5 apart.
float Flat(const Vector3& a, const Vector3& b) {
    return glm::length(Vector3(a.x - b.x, 0, a.z - b.z));
}

// Declares the parameters that the tests read back, with one layer holding a single state. There
// are no transitions, so setting a flag changes its value and nothing else, and a test can check
// the flag by itself.
std::unique_ptr<engine::AnimatorControllerData> MakeController() {
    auto data = std::make_unique<engine::AnimatorControllerData>();
    for (const char* name : {"IsMoving", "IsDead", "IsInjured", "IsWorking", "IsCarrying"}) {
        engine::AnimatorParameterData p;
        p.name = name;
        p.type = "bool";
        data->parameters.push_back(p);
    }
    // IsRunning is a float while the other flags are bools; the follower test reads it with
    // GetFloat and expects 1 or 0.
    engine::AnimatorParameterData running;
    running.name = "IsRunning";
    running.type = "float";
    data->parameters.push_back(running);
    engine::AnimatorLayerData layer;
    layer.name = "Base";
    engine::AnimatorStateData idle;
    idle.name = "Idle";
    layer.states.push_back(idle);
    data->layers.push_back(layer);
    // Comes last, once the parameters and the layer are in place, because the data is filled in by
    // hand here instead of being read from content.
    data->OnLoaded();
    return data;
}

// Holds the town and the data its objects point to. The runtime owns the game objects, so the raw
// pointers kept here are plain handles that must not be used once a test destroys the object
// behind them.
class VillagerTown : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearCapture();
        engine::GameObject* groundObject = rt.CreateObject("Ground");
        auto* tag = groundObject->AddComponent<engine::NavMeshSourceTag>();
        tag->shape = engine::NavSourceShape::BoxTop;
        tag->size = Vector3(80, 1, 80);
        gm = rt.CreateObject("Game Manager")->AddComponent<GameManager>();
        levels = rt.CreateObject("Level Manager")->AddComponent<LevelManager>();
        // Together with currentLevel below, this links the game manager to the level through the
        // level manager, without going through a real level load.
        gm->levelManager = levels;
        levelObject = rt.CreateObject("Level 0");
        // Stays inactive until Load, so a test can finish wiring buildings and villagers before
        // any of them gets its first frame.
        levelObject->SetActive(false);
        level = levelObject->AddComponent<LevelController>();
        surface = levelObject->AddComponent<engine::NavMeshSurface>();
        levels->currentLevel = level;
    }

    // Capacity by level: 0 at level 0, then `capacity` from level 1 on.
    IncrementalIntegerData* Capacity(int capacity) {
        auto data = std::make_unique<IncrementalIntegerData>();
        // The index is the building level. Capacity(3) gives {0, 3, 3}: a building saved at level
        // 0 takes nobody, and once it reaches level 1 it has room for three.
        data->valuesByLevel = {0, capacity, capacity};
        // Each entry is held by its own pointer, so the address handed to a building stays valid
        // when the vector grows for the next one.
        capacities.push_back(std::move(data));
        return capacities.back().get();
    }

    // Works for a building type that has the damageable, capacity and level group fields set
    // below. The starting level is not set on the building but written to the preferences under a
    // running number: the first building made uses 0_Building0_BuildingLevel, the second
    // 0_Building1_BuildingLevel. That number matches the level's own numbering only while
    // buildings are created through this helper, in hierarchy order under the level object.
    template <class T>
    T* MakeBuilding(const std::string& name, const Vector3& position, int savedLevel,
                    int capacity) {
        engine::GameObject* object = rt.CreateObject(name, &levelObject->GetTransform());
        object->GetTransform().SetPosition(position);
        object->AddComponent<HealthController>()->maxHealth = 100;
        auto* health = object->AddComponent<Damageable>();
        auto* building = object->AddComponent<T>();
        building->damageable = health;
        building->maxVillagerCountData = Capacity(capacity);
        // Three groups, for levels 0 to 2, match the three entries that Capacity fills in.
        for (int k = 0; k < 3; ++k) {
            BuildingLevelGroup group;
            group.parent = rt.CreateObject("Level " + std::to_string(k), &object->GetTransform());
            building->levelGroups.push_back(group);
        }
        // The level controller names buildings by their place in the hierarchy.
        engine::Preferences::Current().SetInt(
            "0_Building" + std::to_string(buildingCount++) + "_BuildingLevel", savedLevel);
        return building;
    }

    // Adds one working point for each villager the workplace can hold, so a full workplace has a
    // point for everyone.
    WorkerBuilding* MakeWorker(const std::string& name, const Vector3& position, int savedLevel,
                               int capacity) {
        auto* worker = MakeBuilding<WorkerBuilding>(name, position, savedLevel, capacity);
        for (int i = 0; i < capacity; ++i) {
            engine::GameObject* point =
                rt.CreateObject("Working Point " + std::to_string(i), &worker->GetTransform());
            // Points differ in both place and facing. Point 0 is at local (3, 0, 3) turned 90
            // degrees and point 1 at (5, 0, 3) turned 120, so a worker standing on the wrong point
            // fails both checks.
            point->GetTransform().SetLocalPosition(Vector3(3.0f + 2.0f * i, 0, 3));
            point->GetTransform().SetLocalEulerAngles(Vector3(0, 90.0f + 30.0f * i, 0));
            // Order matters: the working test expects villager i of the workplace to stand on
            // point i.
            worker->villagerWorkingPoints.push_back(&point->GetTransform());
        }
        return worker;
    }

    // Also registers the tower with the level. The capacity passed is 0, so a villager that ends
    // up in the tower shows that the limit used by houses and workplaces does not hold it back.
    CenterTowerBuilding* MakeTower(int savedLevel) {
        tower = MakeBuilding<CenterTowerBuilding>("Center Tower", Vector3(0, 0, 0), savedLevel, 0);
        level->centerTowerBuilding = tower;
        return tower;
    }

    // Builds the villager with its agent on the root and its animator on a child model. Creation
    // order matters to the housing tests, which expect earlier villagers to be placed first and
    // look them up by index in the villagers list.
    Villager* MakeVillager(const Vector3& position, engine::Transform* parent = nullptr) {
        engine::GameObject* object =
            rt.CreateObject("Villager " + std::to_string(villagers.size()),
                            parent ? parent : &levelObject->GetTransform());
        object->GetTransform().SetPosition(position);
        object->AddComponent<HealthController>()->maxHealth = 10;
        auto* agent = object->AddComponent<engine::NavMeshAgent>();
        // The follower test relies on this value: it expects 12 while following and 6 again
        // afterwards.
        agent->speed = 6;
        agent->acceleration = 40;
        engine::GameObject* model = rt.CreateObject("Model", &object->GetTransform());
        auto* animator = model->AddComponent<engine::Animator>();
        // One controller is shared by the animators of all villagers. It is a borrowed pointer, so
        // the fixture has to keep the data alive as long as the runtime.
        animator->controller = controller.get();
        model->AddComponent<AnimatorHandler>();
        engine::GameObject* face = rt.CreateObject("Face", &model->GetTransform());
        auto* villager = object->AddComponent<Villager>();
        villager->agent = agent;
        villager->faceRenderer = face->AddComponent<engine::MeshRenderer>();
        villager->defaultFaceMat = &defaultFace;
        villager->terrifiedFaceMat = &terrifiedFace;
        villagers.push_back(villager);
        return villager;
    }

    // As the game loads a level: the mesh, the controller's numbering, the
    // objects' first frame and the manager waiting for the level.
    void Load() {
        // The mesh is baked and the buildings are numbered before any frame runs, so the first
        // frames already find both. The function has to return void, because ASSERT_TRUE returns
        // from the function it stands in.
        levelObject->SetActive(true);
        ASSERT_TRUE(surface->BuildNavMesh());
        level->Initialize();
        manager = rt.CreateObject("Global NPC Manager")->AddComponent<GlobalNPCManager>();
        // Subscribed before the manager's first frame, so the first housing pass is counted too.
        manager->OnHousingChecked.Subscribe([this] { ++housingChecks; });
    }

    // Gives the manager at most 20 frames, or 0.4 seconds of game time, to run its first pass. One
    // frame is not enough, which some tests use to step in between by calling Load themselves.
    void LoadAndSettle() {
        Load();
        for (int i = 0; i < 20 && !manager->IsInitialized(); ++i) rt.Frame(kFrame);
        ASSERT_TRUE(manager->IsInitialized());
    }

    // Steps whole frames until the summed time reaches the given seconds, so Run(1) is about 50
    // frames.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) rt.Frame(kFrame);
    }

    // Searches the children because the animator sits on the model and not on the villager's own
    // object.
    static engine::Animator* AnimatorOf(Villager* v) {
        return v->GetGameObject().GetComponentInChildren<engine::Animator>();
    }

    std::unique_ptr<engine::AnimatorControllerData> controller = MakeController();
    engine::MaterialData defaultFace;
    engine::MaterialData terrifiedFace;
    std::vector<std::unique_ptr<IncrementalIntegerData>> capacities;
    // Declared after the controller, the materials and the capacities on purpose. Members are
    // destroyed in reverse order, so the runtime and its objects go first, while the data they
    // point to still exists.
    engine::Runtime rt;
    GameManager* gm = nullptr;
    LevelManager* levels = nullptr;
    engine::GameObject* levelObject = nullptr;
    LevelController* level = nullptr;
    engine::NavMeshSurface* surface = nullptr;
    GlobalNPCManager* manager = nullptr;
    CenterTowerBuilding* tower = nullptr;
    std::vector<Villager*> villagers;
    int buildingCount = 0;
    int housingChecks = 0;
};

// --- The housing pass -------------------------------------------------

TEST_F(VillagerTown, WorkersFillFirstByFewestVillagersThenByBuildingNo) {
    WorkerBuilding* mill = MakeWorker("Mill", Vector3(-15, 0, 0), 1, 3);
    WorkerBuilding* quarry = MakeWorker("Quarry", Vector3(15, 0, 0), 1, 3);
    HouseBuilding* house = MakeBuilding<HouseBuilding>("House", Vector3(0, 0, 15), 1, 4);
    // Seven villagers are one more than the six places at work, so exactly one has to fall through
    // to the house.
    for (int i = 0; i < 7; ++i) MakeVillager(Vector3(-10.0f + 3.0f * i, 0, -10));
    LoadAndSettle();
    // The expected order below depends on the mill having the lower number, so a change in
    // numbering stops the test here instead of showing up as a puzzling list of mismatches.
    ASSERT_LT(mill->BuildingNo(), quarry->BuildingNo());
    // Ties go to the lower number, otherwise to the emptier workplace; only
    // when both are full does a house take the rest.
    const std::vector<VillagerAssignBuilding*> expected = {mill, quarry, mill, quarry,
                                                           mill, quarry, house};
    for (size_t i = 0; i < villagers.size(); ++i)
        EXPECT_EQ(villagers[i]->AssignedBuilding(), expected[i]) << "villager " << i;
    EXPECT_EQ(mill->Villagers().size(), 3u);
    EXPECT_EQ(quarry->Villagers().size(), 3u);
    EXPECT_GE(housingChecks, 1);
}

TEST_F(VillagerTown, AWorkingVillagerStaysAndAHouseVillagerTakesANewWorkPlace) {
    WorkerBuilding* mill = MakeWorker("Mill", Vector3(-15, 0, 0), 1, 1);
    // Saved at level 0, the quarry has a capacity of 0. The first pass therefore gives the mill's
    // single place to the first villager and leaves the house for the second.
    WorkerBuilding* quarry = MakeWorker("Quarry", Vector3(15, 0, 0), 0, 1);
    HouseBuilding* house = MakeBuilding<HouseBuilding>("House", Vector3(0, 0, 15), 1, 2);
    Villager* worker = MakeVillager(Vector3(-5, 0, -5));
    Villager* resident = MakeVillager(Vector3(5, 0, -5));
    LoadAndSettle();
    ASSERT_EQ(worker->AssignedBuilding(), mill);
    ASSERT_EQ(resident->AssignedBuilding(), house);
    // The quarry is built: it has room, and the mill's worker is not moved there.
    quarry->LevelUpped(true);
    ASSERT_TRUE(quarry->IsHaveEmptySpace());
    manager->CheckHousingForVillagers(true);
    EXPECT_EQ(worker->AssignedBuilding(), mill);
    EXPECT_EQ(resident->AssignedBuilding(), quarry);
    // A move has to update both sides: the villager points to the quarry, and the house no longer
    // lists it. A leftover entry would keep a place in the house taken.
    EXPECT_FALSE(house->HasVillager(*resident));
    EXPECT_EQ(resident->LastAssignedBuilding(), quarry);
}

TEST_F(VillagerTown, HousesFillByBuildingNoAndTheRestGoToTheBuiltCenterTower) {
    MakeTower(1);
    HouseBuilding* east = MakeBuilding<HouseBuilding>("East House", Vector3(15, 0, 10), 1, 1);
    HouseBuilding* west = MakeBuilding<HouseBuilding>("West House", Vector3(-15, 0, 10), 1, 1);
    for (int i = 0; i < 5; ++i) MakeVillager(Vector3(-10.0f + 5.0f * i, 0, -10));
    Load();
    // One frame does not reach the first pass, so the numbers can still be changed here, after the
    // level has given out its own and before a villager is placed.
    rt.Frame(kFrame);
    // The west house comes first by number although it joined the level later.
    east->SetBuildingNo(7);
    west->SetBuildingNo(3);
    for (int i = 0; i < 20 && !manager->IsInitialized(); ++i) rt.Frame(kFrame);
    ASSERT_TRUE(manager->IsInitialized());
    EXPECT_EQ(villagers[0]->AssignedBuilding(), west);
    EXPECT_EQ(villagers[1]->AssignedBuilding(), east);
    // The tower has no capacity limit.
    for (int i = 2; i < 5; ++i) EXPECT_EQ(villagers[i]->AssignedBuilding(), tower) << i;
    EXPECT_EQ(tower->Villagers().size(), 3u);
}

// Differs from the test above in the tower's level. The house takes one villager, and the second
// keeps a null building, which is a valid state that code using AssignedBuilding has to expect.
TEST_F(VillagerTown, ACenterTowerAtLevelZeroLeavesTheOverflowWithoutABuilding) {
    MakeTower(0);
    HouseBuilding* house = MakeBuilding<HouseBuilding>("House", Vector3(15, 0, 10), 1, 1);
    MakeVillager(Vector3(-5, 0, -5));
    MakeVillager(Vector3(5, 0, -5));
    LoadAndSettle();
    EXPECT_EQ(villagers[0]->AssignedBuilding(), house);
    EXPECT_EQ(villagers[1]->AssignedBuilding(), nullptr);
    EXPECT_TRUE(tower->Villagers().empty());
}

TEST_F(VillagerTown, CenterTowerVillagersMoveIntoAHouseOrWorkplaceBuiltLater) {
    MakeTower(1);
    // The house and the mill both start at level 0 with no room, so the first pass can only use
    // the tower.
    HouseBuilding* house = MakeBuilding<HouseBuilding>("House", Vector3(15, 0, 10), 0, 1);
    WorkerBuilding* mill = MakeWorker("Mill", Vector3(-15, 0, 0), 0, 1);
    Villager* first = MakeVillager(Vector3(-5, 0, -5));
    Villager* second = MakeVillager(Vector3(5, 0, -5));
    LoadAndSettle();
    ASSERT_EQ(first->AssignedBuilding(), tower);
    ASSERT_EQ(second->AssignedBuilding(), tower);
    // The house now has one place. The first villager takes it, and the second stays in the tower
    // because the house is full again.
    house->LevelUpped(true);
    manager->CheckHousingForVillagers(true);
    EXPECT_EQ(first->AssignedBuilding(), house);
    EXPECT_EQ(second->AssignedBuilding(), tower);
    // Work comes before housing, so the first villager leaves the house for the mill. That frees
    // the house within the same pass, and the second villager moves in; one call is enough for
    // both moves.
    mill->LevelUpped(true);
    manager->CheckHousingForVillagers(true);
    EXPECT_EQ(first->AssignedBuilding(), mill);
    EXPECT_EQ(second->AssignedBuilding(), house);
    EXPECT_TRUE(tower->Villagers().empty());
}

TEST_F(VillagerTown, InjuredVillagersAreIgnoredAndHealingHousesThemAgain) {
    HouseBuilding* house = MakeBuilding<HouseBuilding>("House", Vector3(15, 0, 10), 1, 2);
    Villager* hurt = MakeVillager(Vector3(-5, 0, -5));
    Villager* well = MakeVillager(Vector3(5, 0, -5));
    LoadAndSettle();
    ASSERT_EQ(house->Villagers().size(), 2u);
    // For a villager this ends in injury and not in death, and it gives up its place in the house
    // at once, without waiting for a housing pass.
    hurt->KillForcefully();
    EXPECT_TRUE(hurt->IsInjured());
    EXPECT_EQ(hurt->AssignedBuilding(), nullptr);
    EXPECT_EQ(house->Villagers().size(), 1u);
    manager->CheckHousingForVillagers(true);
    EXPECT_EQ(hurt->AssignedBuilding(), nullptr);
    EXPECT_EQ(well->AssignedBuilding(), house);
    // An injured villager keeps its place in the manager's list.
    EXPECT_EQ(manager->Villagers().size(), 2u);
    // The test calls no housing pass after this, so the new assignment checked below has to come
    // from the healing itself.
    hurt->Healed();
    EXPECT_FALSE(hurt->IsInjured());
    EXPECT_TRUE(hurt->IsAlive());
    EXPECT_EQ(hurt->AssignedBuilding(), house);
}

TEST_F(VillagerTown, TheFirstPassPlacesVillagersByTheirBuildingsAtOnce) {
    // House and villager are 50 units apart on both axes, about 70.7 in a straight line. At 6
    // units a second a villager covers at most 2.4 units in the 20 frames allowed, so being within
    // 10.5 of the house can only mean it was placed there.
    HouseBuilding* house = MakeBuilding<HouseBuilding>("House", Vector3(25, 0, 25), 1, 2);
    Villager* v = MakeVillager(Vector3(-25, 0, -25));
    Load();
    rt.Frame(kFrame);
    // The manager waits at least one frame after Load, and nobody is housed until then.
    EXPECT_FALSE(manager->IsInitialized());
    EXPECT_EQ(v->AssignedBuilding(), nullptr);
    int frames = 0;
    while (!manager->IsInitialized() && frames < 20) {
        rt.Frame(kFrame);
        ++frames;
    }
    ASSERT_TRUE(manager->IsInitialized());
    EXPECT_EQ(v->AssignedBuilding(), house);
    EXPECT_LE(Flat(v->GetTransform().Position(), house->GetTransform().Position()), 10.5f);
    EXPECT_EQ(housingChecks, 1);
    // Later arrivals walk: a new pass places no one at once.
    EXPECT_TRUE(house->IsHaveEmptySpace());
}

TEST_F(VillagerTown, NoPassBeforeTheLevelIsReadyAndNoneWithoutAGameManager) {
    MakeBuilding<HouseBuilding>("House", Vector3(25, 0, 25), 1, 2);
    Villager* v = MakeVillager(Vector3(-25, 0, -25));
    Load();
    // No frame has run since Load, so the manager is not initialized and the request has to be
    // dropped: no assignment and no event.
    manager->CheckHousingForVillagers(true);
    EXPECT_EQ(v->AssignedBuilding(), nullptr);
    EXPECT_EQ(housingChecks, 0);
    // Takes effect within the call, so the next request already finds no game manager. From here
    // on gm points to a destroyed object and must not be used.
    rt.DestroyImmediate(&gm->GetGameObject());
    manager->CheckHousingForVillagers(false);
    EXPECT_EQ(v->AssignedBuilding(), nullptr);
    EXPECT_EQ(housingChecks, 0);
}

TEST_F(VillagerTown, TheEndOfARescueDialogueRunsTheHousingPass) {
    HouseBuilding* house = MakeBuilding<HouseBuilding>("House", Vector3(25, 0, 25), 1, 2);
    Villager* v = MakeVillager(Vector3(-25, 0, -25));
    auto* talk = rt.CreateObject("Rescue Talk")->AddComponent<VillagerRescuedDialogueTrigger>();
    LoadAndSettle();
    // Called on the building, yet it clears the villager's side as well, which the next line
    // confirms before the dialogue ends.
    house->UnAssignAVillager(*v);
    ASSERT_EQ(v->AssignedBuilding(), nullptr);
    // Counted from here because settling has already run a pass; only the increase belongs to the
    // dialogue.
    const int before = housingChecks;
    // Calls the end handler directly, so no dialogue has to be played. Exactly one pass must
    // follow, and it refills the place that was just emptied.
    talk->OnDialogueEnded();
    EXPECT_EQ(housingChecks, before + 1);
    EXPECT_EQ(v->AssignedBuilding(), house);
}

// --- The manager ------------------------------------------------------

TEST_F(VillagerTown, ALaterManagerReplacesTheEarlierOne) {
    LoadAndSettle();
    GlobalNPCManager* earlier = manager;
    // The plain pointer would dangle once the earlier manager is destroyed. The Ref turns false
    // instead, so the test can ask whether the object is gone.
    engine::Ref<GlobalNPCManager> earlierRef = earlier;
    auto* later = rt.CreateObject("Second Manager")->AddComponent<GlobalNPCManager>();
    rt.Frame(kFrame);
    EXPECT_FALSE(earlierRef);
    EXPECT_EQ(GlobalNPCManager::Instance(), later);
}

TEST_F(VillagerTown, DeathUnregistersAndReviveRegistersExactlyOnce) {
    engine::GameObject* object = rt.CreateObject("Walker", &levelObject->GetTransform());
    object->AddComponent<HealthController>()->maxHealth = 5;
    auto* agent = object->AddComponent<engine::NavMeshAgent>();
    // A plain NPC and not a Villager, so killing it leads to Died, where a villager would be
    // injured.
    auto* npc = object->AddComponent<NPC>();
    npc->agent = agent;
    LoadAndSettle();
    // Compares addresses without following npc, so it can still be called after the object is
    // destroyed at the end of the test.
    auto count = [&] {
        return std::count_if(manager->NPCs().begin(), manager->NPCs().end(),
                             [&](const engine::Ref<NPC>& r) { return r.Get() == npc; });
    };
    ASSERT_EQ(count(), 1);
    npc->KillForcefully();
    EXPECT_EQ(npc->CurrentStatus, NPCStatus::Died);
    EXPECT_FALSE(agent->IsEnabled());
    EXPECT_EQ(count(), 0);
    // Reviving twice and then appearing makes three calls that could add an entry. The list must
    // still hold this NPC once, or the manager would have it twice.
    npc->Revive();
    npc->Revive();
    npc->OnAppeared();
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(npc->CurrentStatus, NPCStatus::Waiting);
    EXPECT_TRUE(agent->IsEnabled());
    rt.DestroyImmediate(object);
    EXPECT_EQ(count(), 0);
    // A count of 0 would also result from an entry whose Ref has gone null. The empty list shows
    // that the entry itself was removed.
    EXPECT_TRUE(manager->NPCs().empty());
}

// --- Villager states --------------------------------------------------

TEST_F(VillagerTown, WorkersWalkToTheirOwnPointAndArePinnedFacingItsWay) {
    WorkerBuilding* mill = MakeWorker("Mill", Vector3(-10, 0, 0), 1, 2);
    Villager* a = MakeVillager(Vector3(10, 0, -10));
    Villager* b = MakeVillager(Vector3(10, 0, 10));
    LoadAndSettle();
    ASSERT_EQ(a->AssignedBuilding(), mill);
    ASSERT_EQ(b->AssignedBuilding(), mill);
    // Allows 500 frames, or 10 seconds. The longest walk is about 21 units, from (10, -10) to the
    // point at (-7, 3), which takes under 4 seconds at speed 6.
    for (int i = 0; i < 500 && (a->CurrentStatus != NPCStatus::Working ||
                                b->CurrentStatus != NPCStatus::Working);
         ++i)
        rt.Frame(kFrame);
    // Goes through the mill's own list and not through a and b, because the place in that list
    // decides which point belongs to a worker.
    for (size_t i = 0; i < 2; ++i) {
        Villager* v = mill->Villagers()[i].Get();
        const engine::Transform& point = *mill->villagerWorkingPoints[i];
        EXPECT_EQ(v->CurrentStatus, NPCStatus::Working) << i;
        EXPECT_LT(Flat(v->GetTransform().Position(), point.Position()), 1e-4f) << i;
        EXPECT_NEAR(v->GetTransform().Position().y, point.Position().y, 0.1f) << i;
        // A quaternion and its negative describe the same rotation, hence the absolute value. A
        // dot product of 0.9999 leaves room for a difference of about 1.6 degrees.
        EXPECT_GT(std::abs(glm::dot(v->GetTransform().Rotation(), point.Rotation())), 0.9999f) << i;
        // Runs one more frame before the flags are read, so they are checked after a further step
        // in the Working state.
        rt.Frame(kFrame);
        EXPECT_TRUE(AnimatorOf(v)->GetBool("IsWorking")) << i;
        EXPECT_FALSE(AnimatorOf(v)->GetBool("IsMoving")) << i;
    }
    // Pinned: a few more seconds leave the workers on their points.
    const Vector3 pinned = a->GetTransform().Position();
    Run(1);
    EXPECT_LT(Flat(a->GetTransform().Position(), pinned), 1e-4f);
}

TEST_F(VillagerTown, AWorkplaceThatCarriesShowsCarryingInsteadOfTheSwing) {
    WorkerBuilding* quarry = MakeWorker("Quarry", Vector3(-10, 0, 0), 1, 1);
    // Names the animator flag held while working. It replaces IsWorking and does not add to it, so
    // the test checks that one is set and the other is not.
    quarry->workingAnimationKey = "IsCarrying";
    Villager* v = MakeVillager(Vector3(10, 0, -10));
    LoadAndSettle();
    ASSERT_EQ(v->AssignedBuilding(), quarry);
    for (int i = 0; i < 500 && v->CurrentStatus != NPCStatus::Working; ++i) rt.Frame(kFrame);
    rt.Frame(kFrame);
    ASSERT_EQ(v->CurrentStatus, NPCStatus::Working);
    EXPECT_TRUE(AnimatorOf(v)->GetBool("IsCarrying"));
    EXPECT_FALSE(AnimatorOf(v)->GetBool("IsWorking"));
    // Sent away, it puts the load down.
    quarry->SetSavedTargetAssignedVillagersCount(0);
    rt.Frame(kFrame);
    EXPECT_FALSE(AnimatorOf(v)->GetBool("IsCarrying"));
}

TEST_F(VillagerTown, InjuryUnassignsShowsTheHelplessPointAndTheTerrifiedFace) {
    WorkerBuilding* mill = MakeWorker("Mill", Vector3(-10, 0, 0), 1, 2);
    Villager* v = MakeVillager(Vector3(10, 0, -10));
    engine::GameObject* helpless = rt.CreateObject("Helpless", &v->GetTransform());
    // Starts hidden, so finding it active later can only come from the injury.
    helpless->SetActive(false);
    v->helplessVillagerInteractable = helpless->AddComponent<InteractableObject>();
    LoadAndSettle();
    ASSERT_EQ(v->AssignedBuilding(), mill);
    v->KillForcefully();
    EXPECT_TRUE(v->IsInjured());
    EXPECT_EQ(v->CurrentStatus, NPCStatus::Injured);
    EXPECT_FALSE(v->IsCanMove());
    EXPECT_TRUE(mill->Villagers().empty());
    // The current building is cleared by the injury, but the last one is remembered.
    EXPECT_EQ(v->LastAssignedBuilding(), mill);
    EXPECT_TRUE(helpless->IsActiveSelf());
    EXPECT_EQ(v->faceRenderer->sharedMaterial, &terrifiedFace);
    // Read without running a frame: the face, the helpless point and the flag all change inside
    // the call that injures the villager.
    EXPECT_TRUE(AnimatorOf(v)->GetBool("IsInjured"));
    // The manager no longer steps it, so it lies still.
    const Vector3 lying = v->GetTransform().Position();
    Run(1);
    EXPECT_LT(Flat(v->GetTransform().Position(), lying), 1e-3f);
    v->Healed();
    EXPECT_FALSE(helpless->IsActiveSelf());
    EXPECT_EQ(v->faceRenderer->sharedMaterial, &defaultFace);
    EXPECT_FALSE(AnimatorOf(v)->GetBool("IsInjured"));
    EXPECT_EQ(v->AssignedBuilding(), mill);
}

TEST_F(VillagerTown, AFollowerRunsAtTwiceItsSpeedAndStopsWithinTheDistance) {
    engine::GameObject* hero = rt.CreateObject("Hero");
    // The hero stays inactive, so its Player component is not stepped and its transform serves as
    // a fixed goal.
    hero->SetActive(false);
    hero->GetTransform().SetPosition(Vector3(20, 0, 20));
    hero->AddComponent<HealthController>();
    gm->Player = hero->AddComponent<Player>();
    Villager* v = MakeVillager(Vector3(-20, 0, -20));
    LoadAndSettle();
    v->SetPlayerFollowStatus(true);
    EXPECT_FLOAT_EQ(v->Agent()->Speed(), 12);
    EXPECT_FLOAT_EQ(AnimatorOf(v)->GetFloat("IsRunning"), 1);
    rt.Frame(kFrame);
    rt.Frame(kFrame);
    EXPECT_EQ(v->CurrentStatus, NPCStatus::Moving);
    // The hero is about 56.6 units away. At 12 units a second that takes under 5 seconds, while at
    // 6 it would take over 9, so arriving within 8 seconds also shows that the doubled speed is
    // really used.
    Run(8);
    const float distance = Flat(v->GetTransform().Position(), hero->GetTransform().Position());
    EXPECT_LE(distance, 2.0f);
    // The lower bound makes sure the follower stops short of the player and does not walk into the
    // same spot.
    EXPECT_GT(distance, 0.5f);
    EXPECT_EQ(v->CurrentStatus, NPCStatus::Waiting);
    v->SetPlayerFollowStatus(false);
    EXPECT_FLOAT_EQ(v->Agent()->Speed(), 6);
    EXPECT_FLOAT_EQ(AnimatorOf(v)->GetFloat("IsRunning"), 0);
}

TEST_F(VillagerTown, AHouseVillagerWandersWithinThirtyUnitsOfItsHouse) {
    HouseBuilding* house = MakeBuilding<HouseBuilding>("House", Vector3(5, 0, 5), 1, 1);
    Villager* v = MakeVillager(Vector3(-5, 0, -5));
    LoadAndSettle();
    ASSERT_EQ(v->AssignedBuilding(), house);
    std::vector<Vector3> targets;
    bool wasMoving = false;
    // 1500 frames are 30 seconds, time for several walks. A target is recorded when it differs
    // from the last one, so four entries mean the villager chose a new goal at least three times.
    for (int i = 0; i < 1500; ++i) {
        rt.Frame(kFrame);
        wasMoving = wasMoving || AnimatorOf(v)->GetBool("IsMoving");
        const Vector3 target = v->TargetMovementPos();
        if (targets.empty() || Flat(targets.back(), target) > 1e-3f) targets.push_back(target);
    }
    EXPECT_TRUE(wasMoving);
    EXPECT_GE(targets.size(), 4u);
    for (const Vector3& t : targets)
        EXPECT_LE(Flat(t, house->GetTransform().Position()), 31.0f) << t.x << ", " << t.z;
}

TEST_F(VillagerTown, AMovementTargetIsWalkedToAndClearedOnArrival) {
    // There are no buildings in this town, so no home or workplace gives the villager another
    // place to go.
    Villager* v = MakeVillager(Vector3(-10, 0, 0));
    engine::GameObject* spot = rt.CreateObject("Spot");
    spot->GetTransform().SetPosition(Vector3(10, 0, 0));
    LoadAndSettle();
    v->SetMovementTarget(&spot->GetTransform(), 1.5f);
    EXPECT_EQ(v->MovementTarget(), &spot->GetTransform());
    rt.Frame(kFrame);
    EXPECT_EQ(v->CurrentStatus, NPCStatus::Moving);
    // The loop ends on arrival or after 8 seconds, so the null check that follows is what tells
    // the two apart. The 20 units take a little over 3 seconds at speed 6.
    for (int i = 0; i < 400 && v->MovementTarget(); ++i) rt.Frame(kFrame);
    EXPECT_EQ(v->MovementTarget(), nullptr);
    EXPECT_LT(Flat(v->GetTransform().Position(), spot->GetTransform().Position()), 1.5f);
}

TEST_F(VillagerTown, IsReadyFalseHoldsAVillagerStill) {
    // Gives the villager a workplace, and so a reason to walk if it were not held back.
    MakeWorker("Mill", Vector3(-10, 0, 0), 1, 1);
    Villager* v = MakeVillager(Vector3(15, 0, 0));
    v->IsReady = false;
    LoadAndSettle();
    // Taken after settling, so a placement during the first pass does not count as walking.
    const Vector3 start = v->GetTransform().Position();
    Run(1);
    EXPECT_LT(Flat(v->GetTransform().Position(), start), 1e-3f);
    EXPECT_NE(v->CurrentStatus, NPCStatus::Moving);
}

// --- The rescue point -------------------------------------------------

class RescuePoint : public VillagerTown {
protected:
    // Kept apart from SetUp so that a test can still rearrange the objects or write a save before
    // it loads the level.
    void Build() {
        // Has a single place, kept for the villager once it is healed.
        house = MakeBuilding<HouseBuilding>("House", Vector3(10, 0, 10), 1, 1);
        villager = MakeVillager(Vector3(-10, 0, -10));
        engine::GameObject* point = rt.CreateObject("Rescue Point", &levelObject->GetTransform());
        rescue = point->AddComponent<InjuredVillagerInteractable>();
        rescue->villager = villager;
        // Becomes part of the preference key: the tests below expect 0_0_Rescue_IsInteracted.
        rescue->id = "Rescue";
        rescue->isJustOneTimeForAllGame = true;
        environment = rt.CreateObject("Broken Cart", &levelObject->GetTransform());
        rescue->injuredEnvironmentGroup = environment;
        engine::GameObject* reach = rt.CreateObject("Reach Point", &levelObject->GetTransform());
        // Starts hidden, so the reset test can tell that resetting is what shows it.
        reach->SetActive(false);
        rescue->questReachPoint = reach->AddComponent<QuestReachPoint>();
    }
    // Null until Build has run, so a test in this group has to call it first.
    HouseBuilding* house = nullptr;
    Villager* villager = nullptr;
    InjuredVillagerInteractable* rescue = nullptr;
    engine::GameObject* environment = nullptr;
};

TEST_F(RescuePoint, AVillagerInjuredBeforeItsFirstFrameRegistersWhenHealed) {
    Build();
    // The rescue point's first frame comes before the villager's.
    rescue->GetGameObject().GetTransform().SetSiblingIndex(0);
    LoadAndSettle();
    // No test code hurt the villager: the rescue point did it, and before the villager's own first
    // frame, so the usual registration cannot be taken for granted.
    ASSERT_TRUE(villager->IsInjured());
    EXPECT_TRUE(environment->IsActiveSelf());
    EXPECT_EQ(villager->AssignedBuilding(), nullptr);
    rescue->Open(true);
    EXPECT_FALSE(villager->IsInjured());
    EXPECT_FALSE(environment->IsActiveSelf());
    // Counts entries instead of looking for one, because healing could either miss the
    // registration or repeat it.
    EXPECT_EQ(std::count_if(manager->Villagers().begin(), manager->Villagers().end(),
                            [&](const engine::Ref<Villager>& r) { return r.Get() == villager; }),
              1);
    EXPECT_EQ(villager->AssignedBuilding(), house);
    // Stepped by the manager from now on: it walks round its house.
    Run(1);
    EXPECT_EQ(villager->CurrentStatus, NPCStatus::Moving);
}

TEST_F(RescuePoint, TheFirstRescueMovesItsDialogueByTheVillagerAndStartsIt) {
    Build();
    engine::GameObject* camp = rt.CreateObject("Camp", &levelObject->GetTransform());
    // Puts the villager under a parent other than the level, so the check below can tell the
    // villager's parent from the level object.
    villager->GetTransform().SetParent(&camp->GetTransform());
    auto* talk = rt.CreateObject("Rescue Talk")->AddComponent<DialogueTrigger>();
    rescue->dialogueTriggerAfterHealing = talk;
    LoadAndSettle();
    rescue->Open(true);
    EXPECT_EQ(talk->GetTransform().Parent(), &camp->GetTransform());
    EXPECT_TRUE(talk->IsTriggered());
    // The default of 0 means a 1 can only come from a stored value, so this shows that the rescue
    // was saved.
    EXPECT_EQ(engine::Preferences::Current().GetInt("0_0_Rescue_IsInteracted", 0), 1);
}

TEST_F(RescuePoint, ARescuedVillagerStaysHealedAfterARelaunch) {
    Build();
    // Written before the level loads, as if an earlier run had saved the rescue. The rescue point
    // must then leave the villager unhurt, hide the broken cart and let the first pass house the
    // villager.
    engine::Preferences::Current().SetInt("0_0_Rescue_IsInteracted", 1);
    LoadAndSettle();
    EXPECT_FALSE(villager->IsInjured());
    EXPECT_FALSE(environment->IsActiveSelf());
    EXPECT_EQ(villager->AssignedBuilding(), house);
}

TEST_F(RescuePoint, ResettingShowsTheQuestReachPoint) {
    Build();
    LoadAndSettle();
    // Completes the rescue first, so the reset has a finished interaction to undo.
    rescue->Open(true);
    rescue->ResetInteractable();
    EXPECT_TRUE(rescue->questReachPoint->GetGameObject().IsActiveSelf());
}

// --- The shipped figure ------------------------------------------------

// The generated villager: a ground agent, its face and animator wired up,
// the model first (the villager sets it upright after lying), and an
// animator that knows every flag the villager sets.
TEST(ShippedVillagerTest, ThePrefabIsAWiredGroundVillager) {
    // Set up before the prefab is loaded and, being declared first, torn down after the runtime.
    testsupport::ShippedContentRoot content;
    // Taken before anything loads, so an error logged while loading or instantiating the prefab
    // fails the comparison at the end, even if the objects look right.
    const size_t errorsBefore = engine::Log::Count(engine::LogLevel::Error);
    engine::Runtime rt;
    engine::GameObject* prefab = engine::PrefabLibrary::Load("prefabs/Villager");
    ASSERT_NE(prefab, nullptr);
    engine::GameObject* object = rt.Instantiate(*prefab);
    auto* villager = object->GetComponent<Villager>();
    ASSERT_NE(villager, nullptr);
    ASSERT_NE(villager->Agent(), nullptr);
    EXPECT_EQ(villager->Agent()->meshKind, engine::NavMeshKind::Ground);
    ASSERT_NE(villager->faceRenderer.Get(), nullptr);
    ASSERT_NE(villager->defaultFaceMat, nullptr);
    ASSERT_NE(villager->terrifiedFaceMat, nullptr);
    // Two different materials are needed, or the change of face on injury could not be seen.
    EXPECT_NE(villager->defaultFaceMat, villager->terrifiedFaceMat);
    EXPECT_EQ(villager->faceRenderer->sharedMaterial, villager->defaultFaceMat);
    ASSERT_GT(object->GetTransform().ChildCount(), 0u);
    // Taken by index and not by name, so another child placed ahead of the model breaks the checks
    // that follow.
    engine::GameObject& model = object->GetTransform().GetChild(0)->GetGameObject();
    auto* animator = model.GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(model.GetComponent<AnimatorHandler>(), nullptr);
    ASSERT_NE(animator->controller, nullptr);
    // Checks the names and not the types, so a flag declared with the wrong type would still pass
    // here.
    for (const char* flag : {"IsMoving", "IsWorking", "IsInjured", "IsDead", "IsRunning"}) {
        const auto& params = animator->controller->parameters;
        EXPECT_TRUE(
            std::any_of(params.begin(), params.end(),
                        [&](const engine::AnimatorParameterData& p) { return p.name == flag; }))
            << flag;
    }
    for (const char* limb : {"Arm.L", "Arm.R", "Leg.L", "Leg.R"})
        EXPECT_NE(model.GetTransform().Find(limb), nullptr) << limb;
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), errorsBefore);
}

}  // namespace
