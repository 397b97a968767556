/*
 * Tests how villagers are shared among buildings, from the assignment pop-up down to the quests
 * that wait on it. A slider move becomes a target for one building, and the targets of other
 * occupied buildings are then lowered to fit the number of villagers. Targets are saved numbers
 * and stand apart from the villagers really assigned. VillagerAssignTest builds the level,
 * managers and screen; VillagerQuestTest adds a hero and a quest chain that starts only once its
 * quests are configured. Buildings have to be added before the first frames, in which they
 * register with the level.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/world/physics/SphereCollider.h"
#include "game/building/AutoProductionBuilding.h"
#include "game/building/CenterTowerBuilding.h"
#include "game/building/HouseBuilding.h"
#include "game/building/WorkerBuilding.h"
#include "game/controllers/LevelController.h"
#include "game/damageables/HealthController.h"
#include "game/inventory/ItemData.h"
#include "game/managers/GameManager.h"
#include "game/managers/LevelManager.h"
#include "game/npc/GlobalNPCManager.h"
#include "game/npc/Villager.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/quests/QAssignVillager.h"
#include "game/quests/QTotalVillagersCount.h"
#include "game/quests/QWaitDuration.h"
#include "game/quests/QWaitNPCWalk.h"
#include "game/quests/QuestsManager.h"
#include "game/npc/VillagerAssignUI.h"
#include "game/npc/VillagerAssignUIElement.h"
#include "game/utility/incremental_value/IncrementalFloatData.h"
#include "game/utility/incremental_value/IncrementalIntegerData.h"

using namespace game;

namespace {

constexpr float kFrame = 0.02f;

using Fit = VillagerAssignUI::TargetFit;

// The expected targets line up with rows by index. In each row the first value is the target and
// the second says whether it may be lowered.
struct LoweringCase {
    const char* name;
    int villagers;
    std::vector<Fit> rows;
    std::vector<int> expected;
};

std::vector<int> Targets(const std::vector<Fit>& rows) {
    std::vector<int> out;
    for (const Fit& row : rows) out.push_back(row.target);
    return out;
}

// The first row is always the one whose slider moved: never lowerable.
TEST(VillagerAssignLoweringTest, OtherOccupiedTargetsAreLoweredOneUnitAtATimeUntilTheyFit) {
    // In the first case 4 + 2 + 1 is two over five, and each lowerable row gives one unit, ending
    // at 4, 1, 0. In the second the excess of four is taken two from each. Lowering ends when the
    // lowerable rows reach zero, even if the sum still does not fit: with no villagers, 3, 1, 0
    // ends at 3, 0, 0.
    const std::vector<LoweringCase> cases = {
        {"five villagers, targets summing to seven",
         5,
         {{4, false}, {2, true}, {1, true}},
         {4, 1, 0}},
        {"an excess of four spread over two buildings",
         3,
         {{1, false}, {3, true}, {3, true}},
         {1, 1, 1}},
        {"targets that fit stay", 5, {{2, false}, {2, true}, {1, true}}, {2, 2, 1}},
        {"never below zero, the changed row untouched",
         0,
         {{3, false}, {1, true}, {0, true}},
         {3, 0, 0}},
        {"a building without villagers keeps its target",
         3,
         {{2, false}, {2, false}, {2, true}},
         {2, 2, 0}},
        {"a negative villager count lowers to zero only", -2, {{0, false}, {2, true}}, {0, 0}},
    };
    for (const LoweringCase& c : cases) {
        SCOPED_TRACE(c.name);
        // LowerTargetsToFit changes the rows in place, so it works on a copy of the constant case.
        std::vector<Fit> rows = c.rows;
        VillagerAssignUI::LowerTargetsToFit(rows, c.villagers);
        EXPECT_EQ(Targets(rows), c.expected);
    }
}

TEST(VillagerAssignSliderTest, TheSliderShowsTargetOverCapacityAndZeroAtCapacityZero) {
    // The product of slider and capacity is cut down, not rounded: 0.5 of 3 is 1.5 and gives 1,
    // 0.99 of 3 is 2.97 and gives 2.
    EXPECT_EQ(VillagerAssignUIElement::TargetOf(0.5f, 3), 1);
    EXPECT_EQ(VillagerAssignUIElement::TargetOf(1.0f, 3), 3);
    EXPECT_EQ(VillagerAssignUIElement::TargetOf(0.99f, 3), 2);
    EXPECT_EQ(VillagerAssignUIElement::TargetOf(0.7f, 0), 0);
    EXPECT_FLOAT_EQ(VillagerAssignUIElement::SliderValueOf(1, 3), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(VillagerAssignUIElement::SliderValueOf(0, 0), 0.0f);
    // Capacity 0 gives 0 even for a target of 2, so the division by capacity must not be reached.
    EXPECT_FLOAT_EQ(VillagerAssignUIElement::SliderValueOf(2, 0), 0.0f);
}

// A level with its controller under a game manager, the NPC manager, code-made
// villager buildings and villagers, and the assignment pop-up with a row
// template; all built on a fresh runtime and store.
class VillagerAssignTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearCapture();
        // The level stands in the scene, so the level manager takes it as the current one.
        levelObject = rt.CreateObject("Level");
        levelObject->AddComponent<LevelController>();
        engine::GameObject* gm = rt.CreateObject("Game Manager");
        // The game manager's object stays off until the level manager stands beneath it, so both
        // come up together on activation.
        gm->SetActive(false);
        rt.CreateObject("Level Manager", &gm->GetTransform())->AddComponent<LevelManager>();
        gm->AddComponent<GameManager>();
        gm->SetActive(true);
        rt.CreateObject("NPC Manager")->AddComponent<GlobalNPCManager>();
        product.ID = "Plank";
        product.Icon = "wood";
        duration.valuesByLevel = {5.0f};
    }

    // The saved level is written before the component exists, so the building comes up at that
    // level; 0 stands for not built. The id must match the prefix of the saved key.
    template <class T>
    T* AddBuilding(const std::string& name, int level, int capacity) {
        engine::Preferences::Current().SetInt(name + "_BuildingLevel", level);
        engine::GameObject* object = rt.CreateObject(name, &levelObject->GetTransform());
        object->AddComponent<HealthController>()->maxHealth = 100;
        auto* building = object->AddComponent<T>();
        building->id = name;
        // One group for each of levels 0, 1 and 2, the highest level used here.
        for (int k = 0; k < 3; ++k) {
            BuildingLevelGroup group;
            group.parent = rt.CreateObject("Level " + std::to_string(k), &object->GetTransform());
            building->levelGroups.push_back(group);
        }
        building->displayName = name + " Title";
        // The building is given a plain pointer to its capacity data, so the fixture holds the
        // owner in _capacities.
        auto data = std::make_unique<IncrementalIntegerData>();
        data->valuesByLevel = {capacity};
        building->maxVillagerCountData = data.get();
        _capacities.push_back(std::move(data));
        return building;
    }

    Villager* AddVillager(const std::string& name) {
        engine::GameObject* object = rt.CreateObject(name);
        object->AddComponent<HealthController>()->maxHealth = 10;
        auto* villager = object->AddComponent<Villager>();
        villager->SetVillagerNo(static_cast<int>(_villagerCount++));
        return villager;
    }

    static engine::GameObject* Rect(engine::Runtime& rt, const std::string& name,
                                    engine::GameObject* parent) {
        engine::GameObject* object =
            rt.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
        object->AddComponent<engine::RectTransform>();
        return object;
    }

    // The holder is off while it is wired. The pop-up is switched off on its own, so it stays
    // closed when the holder comes on, and the open button sits beside it so that it can show
    // while the pop-up is closed.
    VillagerAssignUI* MakeScreen() {
        engine::GameObject* holder = Rect(rt, "Villager Assign", nullptr);
        holder->SetActive(false);
        auto* ui = holder->AddComponent<VillagerAssignUI>();
        engine::GameObject* open = Rect(rt, VillagerAssignUI::kOpenButtonName, holder);
        ui->showVillagerAssignUIButton = open->AddComponent<engine::Button>();
        ui->buttonNotificationObject = Rect(rt, "Badge", open);
        ui->tutorialHandObject = Rect(rt, "Pointing Hand", open);
        engine::GameObject* popup = Rect(rt, "Pop-Up", holder);
        ui->canvasGroup = popup->AddComponent<engine::CanvasGroup>();
        popup->SetActive(false);
        ui->totalVillagersCountText = Rect(rt, "Total", popup)->AddComponent<engine::Text>();
        ui->closeButton =
            Rect(rt, VillagerAssignUI::kCloseButtonName, popup)->AddComponent<engine::Button>();
        engine::GameObject* rows = Rect(rt, "Rows", popup);
        ui->uiElementsParent = &rows->GetTransform();
        // The template sits under the rows' own parent but must not turn up in ShownRows, as the
        // row count of two further down checks.
        engine::GameObject* templ = Rect(rt, "Villager Row", rows);
        auto* row = templ->AddComponent<VillagerAssignUIElement>();
        row->titleText = Rect(rt, "Title", templ)->AddComponent<engine::Text>();
        row->workerCountSlider = Rect(rt, "Villager Slider", templ)->AddComponent<engine::Slider>();
        row->workerCountText = Rect(rt, "Count", templ)->AddComponent<engine::Text>();
        row->durationInfoText = Rect(rt, "Duration", templ)->AddComponent<engine::Text>();
        row->productCountInfoText = Rect(rt, "Product Count", templ)->AddComponent<engine::Text>();
        row->productIconImage = Rect(rt, "Product Icon", templ)->AddComponent<engine::Image>();
        row->unemployedInfoText = Rect(rt, "Unemployed", templ)->AddComponent<engine::Text>();
        ui->uiElementPrefab = row;
        holder->SetActive(true);
        return ui;
    }

    // The first frames: every building registers with the level.
    void Start() { Run(3); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) rt.Frame(kFrame);
    }
    // Runs the housing pass on demand, so a test need not wait for frames to see villagers move.
    static void Housing() { GlobalNPCManager::Instance()->CheckHousingForVillagers(false); }

    // Matches by address; a building that has no row, such as an unbuilt one, gives null.
    static VillagerAssignUIElement* RowOf(VillagerAssignUI& ui,
                                          const VillagerAssignBuilding& building) {
        for (VillagerAssignUIElement* row : ui.ShownRows())
            if (row->GetVillagerAssignBuilding() == &building) return row;
        return nullptr;
    }

    engine::Runtime rt;
    engine::GameObject* levelObject = nullptr;
    ItemData product;
    IncrementalFloatData duration;
    std::vector<std::unique_ptr<IncrementalIntegerData>> _capacities;
    size_t _villagerCount = 0;
};

TEST_F(VillagerAssignTest, RowsListOnlyBuiltBuildingsOtherThanTheCenterTower) {
    // Two of the four are left out for different reasons: the tower is built but is the center
    // tower, and the level 0 house is not built.
    auto* tower = AddBuilding<CenterTowerBuilding>("Center Tower", 1, 5);
    auto* house = AddBuilding<HouseBuilding>("House", 1, 2);
    AddBuilding<HouseBuilding>("Unbuilt House", 0, 2);
    auto* mill = AddBuilding<AutoProductionBuilding>("Mill", 2, 3);
    mill->resultItemData = &product;
    mill->unitProduceDurationData = &duration;
    mill->unitProduceCount = 2;
    VillagerAssignUI* ui = MakeScreen();
    levelObject->GetComponent<LevelController>()->centerTowerBuilding = tower;
    Start();
    ui->Initialize();

    const std::vector<VillagerAssignUIElement*> rows = ui->ShownRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->GetVillagerAssignBuilding(), house);
    EXPECT_EQ(rows[1]->GetVillagerAssignBuilding(), mill);
    EXPECT_EQ(rows[0]->titleText->text, "House Title");
    // The house row shows the unemployed text in place of a duration; the producing mill does the
    // reverse.
    EXPECT_TRUE(rows[0]->unemployedInfoText->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(rows[0]->durationInfoText->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(rows[1]->unemployedInfoText->GetGameObject().IsActiveSelf());
    EXPECT_EQ(rows[1]->durationInfoText->text, "5.0s for");
    EXPECT_EQ(rows[1]->productCountInfoText->text, "2x");
    EXPECT_EQ(rows[1]->productIconImage->icon, "wood");
    EXPECT_EQ(rows[1]->workerCountSlider->GetGameObject().Name(), "Villager Slider Mill");
    EXPECT_FALSE(ui->showVillagerAssignUIButton->GetGameObject().IsActiveSelf());

    // A second opening reuses the rows.
    ui->HidePopUp();
    ui->Initialize();
    // Comparing the pointers shows that the same row objects come back in the same order.
    EXPECT_EQ(ui->ShownRows(), rows);
}

TEST_F(VillagerAssignTest, ASliderMoveSetsTheTargetAndTheOthersGiveUpWhatNoLongerFits) {
    auto* house = AddBuilding<HouseBuilding>("House", 1, 3);
    auto* mill = AddBuilding<WorkerBuilding>("Mill", 1, 3);
    auto* quarry = AddBuilding<WorkerBuilding>("Quarry", 1, 3);
    auto* empty = AddBuilding<WorkerBuilding>("Empty Shed", 1, 0);
    std::vector<Villager*> villagers;
    for (int i = 0; i < 5; ++i) villagers.push_back(AddVillager("Villager " + std::to_string(i)));
    VillagerAssignUI* ui = MakeScreen();
    Start();
    // Three in the house, two at the quarry; the mill is empty.
    for (int i = 0; i < 3; ++i) house->AssignAVillager(*villagers[i], false);
    for (int i = 3; i < 5; ++i) quarry->AssignAVillager(*villagers[i], false);
    // The saved targets are set to match the villagers placed above. Lowering works on these
    // numbers, but touches only buildings that really hold villagers.
    house->SetSavedTargetAssignedVillagersCount(3);
    quarry->SetSavedTargetAssignedVillagersCount(2);
    ui->Initialize();
    EXPECT_EQ(ui->totalVillagersCountText->text, "5");

    VillagerAssignUIElement* millRow = RowOf(*ui, *mill);
    ASSERT_NE(millRow, nullptr);
    millRow->workerCountSlider->SetValue(0.5f);  // capacity 3: one villager
    EXPECT_EQ(mill->TargetAssignedVillagersCount(), 1);
    // 3 + 2 + 1 = 6 targets for 5 villagers: one unit comes off the house.
    EXPECT_EQ(house->TargetAssignedVillagersCount(), 2);
    EXPECT_EQ(quarry->TargetAssignedVillagersCount(), 2);

    millRow->workerCountSlider->SetValue(1.0f);  // three wanted: 2 + 2 + 3 = 7
    EXPECT_EQ(mill->TargetAssignedVillagersCount(), 3);
    // Seven targets for five villagers are two too many, so house and quarry each give one and the
    // moved row keeps its three.
    EXPECT_EQ(house->TargetAssignedVillagersCount(), 1);
    EXPECT_EQ(quarry->TargetAssignedVillagersCount(), 1);
    EXPECT_EQ(millRow->workerCountText->text, "3/3");
    EXPECT_EQ(RowOf(*ui, *house)->workerCountText->text, "1/3");

    // Capacity 0: the slider shows 0 and a move asks for nobody.
    VillagerAssignUIElement* emptyRow = RowOf(*ui, *empty);
    ASSERT_NE(emptyRow, nullptr);
    EXPECT_FLOAT_EQ(emptyRow->workerCountSlider->Value(), 0.0f);
    EXPECT_EQ(emptyRow->workerCountText->text, "0/0");
    // A full slider still gives 1.0 times 0, so the target stays 0.
    emptyRow->workerCountSlider->SetValue(1.0f);
    EXPECT_EQ(empty->TargetAssignedVillagersCount(), 0);
}

TEST_F(VillagerAssignTest, TheBadgeShowsWhileAHealthyVillagerSleepsInTheCenterTower) {
    auto* tower = AddBuilding<CenterTowerBuilding>("Center Tower", 1, 5);
    // At level 0 the house takes nobody, so the first pass can only put the villager in the center
    // tower.
    auto* house = AddBuilding<HouseBuilding>("House", 0, 2);
    Villager* villager = AddVillager("Villager 0");
    VillagerAssignUI* ui = MakeScreen();
    levelObject->GetComponent<LevelController>()->centerTowerBuilding = tower;
    Start();
    Housing();
    ASSERT_EQ(villager->AssignedBuilding(), tower);
    EXPECT_TRUE(ui->IsBadgeShown());

    // The house is built: the next pass moves the villager in and the badge goes out.
    house->LevelUpped(true);
    Housing();
    EXPECT_EQ(villager->AssignedBuilding(), house);
    EXPECT_FALSE(ui->IsBadgeShown());
}

// The same town with the hero at the origin and a one-quest chain, started
// once the quest is configured.
class VillagerQuestTest : public VillagerAssignTest {
protected:
    // The hero is made before the base SetUp, so a player already exists when the managers come
    // on. The chain stays off so that quests can be added and configured first.
    void SetUp() override {
        engine::Log::ClearCapture();
        engine::GameObject* hero = rt.CreateObject("Hero");
        hero->AddComponent<engine::SphereCollider>()->radius = 0.3f;
        hero->AddComponent<HealthController>();
        player = hero->AddComponent<Player>();
        hero->AddComponent<PlayerMovement>();
        VillagerAssignTest::SetUp();
        chain = rt.CreateObject("Quests");
        chain->SetActive(false);
    }

    // Quests become children of the inactive chain in the order of the calls, which is also the
    // order they run in.
    template <class Q>
    Q* AddQuest(const std::string& name) {
        return rt.CreateObject(name, &chain->GetTransform())->AddComponent<Q>();
    }

    // Call this after the last AddQuest and after setting the quest fields. It allows up to 20
    // frames for the manager to become ready and fails the test if it does not; five more frames
    // let the first quest get going.
    void StartChain() {
        chain->AddComponent<QuestsManager>();
        chain->SetActive(true);
        for (int i = 0; i < 20 && !QuestsManager::Instance()->IsReady(); ++i) rt.Frame(kFrame);
        ASSERT_TRUE(QuestsManager::Instance()->IsReady());
        Run(5);
    }
    static int Progress() { return QuestsManager::Instance()->CurrentProgression(); }
    static bool IsCompleted() { return QuestsManager::Instance()->IsCurrentQuestCompleted(); }

    Player* player = nullptr;
    engine::GameObject* chain = nullptr;
};

// No villager is ever made here, so the progress can only come from the building's saved target
// and not from villagers assigned to it.
TEST_F(VillagerQuestTest, AssignVillagerFollowsTheTargetAndFallsBackToZeroWhenItEmpties) {
    auto* mill = AddBuilding<WorkerBuilding>("Mill", 1, 3);
    VillagerAssignUI* ui = MakeScreen();
    auto* quest = AddQuest<QAssignVillager>("Assign");
    quest->villagerAssignBuilding = mill;
    quest->TargetValue = 2;
    StartChain();
    // The quest shows the screen's open button.
    EXPECT_TRUE(ui->showVillagerAssignUIButton->GetGameObject().IsActiveSelf());

    std::vector<int> seen = {Progress()};
    // Looks after each of three frames and records a value only when it differs from the last, so
    // a brief wrong value in between would show up too, and the second step to 0 adds nothing.
    auto step = [&](int target) {
        mill->SetSavedTargetAssignedVillagersCount(target);
        for (int i = 0; i < 3; ++i) {
            Run(1);
            if (Progress() != seen.back()) seen.push_back(Progress());
        }
    };
    step(1);
    step(0);  // the building lost its last villager
    step(0);
    step(2);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 0, 2}));
    EXPECT_TRUE(IsCompleted());
}

TEST_F(VillagerQuestTest, TotalVillagersCountsOnlyHealthyHousedVillagers) {
    AddBuilding<HouseBuilding>("House", 1, 2);
    std::vector<Villager*> villagers;
    for (int i = 0; i < 3; ++i) villagers.push_back(AddVillager("Villager " + std::to_string(i)));
    // One more than the two places in the house, so the quest cannot complete in this test.
    AddQuest<QTotalVillagersCount>("Housed")->TargetValue = 3;
    StartChain();
    Housing();
    // Two fit in the house; the third has no home.
    EXPECT_EQ(Progress(), 2);
    villagers[0]->Injured();
    Housing();
    EXPECT_EQ(Progress(), 2);  // the homeless villager takes the freed place
    villagers[1]->Injured();
    Housing();
    EXPECT_EQ(Progress(), 1);
    EXPECT_FALSE(IsCompleted());
}

TEST_F(VillagerQuestTest, WaitNPCWalkPutsAFarVillagerNearThePlayerAndCompletesWithinReach) {
    Villager* villager = AddVillager("Injured Villager");
    villager->GetTransform().SetPosition({20, 0, 0});
    auto* quest = AddQuest<QWaitNPCWalk>("Wait For Villager");
    quest->npc = villager;
    quest->npcReachDistance = 2;
    Run(2);
    // Injured before the quest starts, so the later check shows that recovery comes with the
    // quest.
    villager->Injured();
    StartChain();

    const float placed =
        glm::distance(villager->GetTransform().Position(), player->GetTransform().Position());
    EXPECT_LT(placed, QWaitNPCWalk::kFarDistance);
    // Placed no closer than the reach, so that bringing the villager near does not complete the
    // quest by itself.
    EXPECT_GE(placed, 2.0f);
    EXPECT_FALSE(villager->IsInjured());
    EXPECT_FALSE(IsCompleted());

    villager->GetTransform().SetPosition(player->GetTransform().Position() +
                                         engine::Vector3(1.5f, 0, 0));
    Run(2);
    EXPECT_TRUE(IsCompleted());
}

TEST_F(VillagerQuestTest, TheNextQuestWaitsWhileTheAssignmentScreenIsOpen) {
    auto* mill = AddBuilding<WorkerBuilding>("Mill", 1, 3);
    VillagerAssignUI* ui = MakeScreen();
    auto* assign = AddQuest<QAssignVillager>("Assign");
    assign->villagerAssignBuilding = mill;
    // 0.1 seconds is five frames, so the 50 frames run below are ten times the wait and leave only
    // the open screen to hold the next quest back.
    assign->CompleteWaitDurationWithoutPrize = 0.1f;
    auto* next = AddQuest<QWaitDuration>("Next");
    // Long enough that this quest is still the current one at the last check.
    next->waitDuration = 1000;
    StartChain();
    ui->Initialize();
    Run(20);  // faded in
    ASSERT_TRUE(ui->IsShowing());
    mill->SetSavedTargetAssignedVillagersCount(1);
    Run(50);
    EXPECT_NE(QuestsManager::Instance()->CurrentQuest(), next)
        << "held back while the screen shows";
    // Closing the screen is the only thing that changes here, and the chain then moves on by
    // itself.
    ui->HidePopUp();
    Run(50);
    EXPECT_EQ(QuestsManager::Instance()->CurrentQuest(), next);
}

}  // namespace
