/*
 * Lets the bot play one villager-assigning quest through the canvas: it must open the screen, move
 * a slider and close the screen by taps. SetUp builds the level, the managers, the mill and the
 * canvas in code, then runs a frame and shows the open button. The test gives the bot a single
 * quest target and steps frames until the mill's target count is 2 and the screen has been open
 * and shut again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "bot/PlayBot.h"
#include "bot/QuestTarget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasEventSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/world/physics/SphereCollider.h"
#include "game/building/WorkerBuilding.h"
#include "game/controllers/LevelController.h"
#include "game/damageables/HealthController.h"
#include "game/managers/GameManager.h"
#include "game/managers/LevelManager.h"
#include "game/npc/GlobalNPCManager.h"
#include "game/npc/VillagerAssignUI.h"
#include "game/npc/VillagerAssignUIElement.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/quests/QAssignVillager.h"
#include "game/utility/incremental_value/IncrementalIntegerData.h"
#include "tests/bot/OneQuest.h"

using engine::Vector2;

namespace {

constexpr float kFrame = 0.02f;

using testsupport::OneQuest;

// A level with a mill for three villagers, the hero, and the villager screen
// on a 1080 x 1920 canvas: the open button at the right, the pop-up's one
// row with its slider and the close button; the bot plays an assign quest.
class AssignVillagerBotTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearCapture();
        engine::Canvas::SetScreenSize({1080, 1920});
        engine::GameObject* level = rt.CreateObject("Level");
        level->AddComponent<game::LevelController>();
        engine::GameObject* hero = rt.CreateObject("Hero");
        hero->AddComponent<engine::SphereCollider>();
        hero->AddComponent<game::HealthController>();
        hero->AddComponent<game::Player>();
        hero->AddComponent<game::PlayerMovement>();
        engine::GameObject* gm = rt.CreateObject("Game Manager");
        // The object is switched on after both managers are attached, so the level manager already
        // sits below when the game manager comes up.
        gm->SetActive(false);
        rt.CreateObject("Level Manager", &gm->GetTransform())->AddComponent<game::LevelManager>();
        gm->AddComponent<game::GameManager>();
        gm->SetActive(true);
        rt.CreateObject("NPC Manager")->AddComponent<game::GlobalNPCManager>();

        // The saved level is written before the mill is created, so it is in place whenever the
        // building reads it; the key starts with the id given below.
        engine::Preferences::Current().SetInt("Mill_BuildingLevel", 1);
        engine::GameObject* millObject = rt.CreateObject("Mill", &level->GetTransform());
        millObject->AddComponent<game::HealthController>()->maxHealth = 100;
        mill = millObject->AddComponent<game::WorkerBuilding>();
        mill->id = "Mill";
        for (int k = 0; k < 3; ++k) {
            game::BuildingLevelGroup group;
            group.parent =
                rt.CreateObject("Level " + std::to_string(k), &millObject->GetTransform());
            mill->levelGroups.push_back(group);
        }
        // One entry gives a capacity of 3, so the quest's 2 lies strictly between empty and full
        // and the slider has to be hit at an inner point.
        capacity.valuesByLevel = {3};
        mill->maxVillagerCountData = &capacity;

        MakeScreen();
        engine::CanvasEventSystem::Current();
        rt.Frame(kFrame);
        ui->ShowButton();  // as the quest's start does
    }

    // With anchors and pivot at the lower left, min and max are offsets from the parent's lower
    // left corner and their difference is the size. The close button at {860, 740} in a pop-up at
    // {100, 40} thus begins at {960, 780} on the screen. isHit adds an image that taps can strike;
    // plain holders are left without one so as not to catch them.
    engine::GameObject* Panel(engine::GameObject* parent, const std::string& name, Vector2 min,
                              Vector2 max, bool isHit) {
        engine::GameObject* go = rt.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
        auto* r = go->AddComponent<engine::RectTransform>();
        r->anchorMin = r->anchorMax = r->pivot = {0, 0};
        r->anchoredPosition = min;
        r->sizeDelta = max - min;
        if (isHit) go->AddComponent<engine::Image>()->raycastTarget = true;
        return go;
    }

    void MakeScreen() {
        engine::GameObject* canvas = rt.CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* holder = Panel(canvas, "Villager Assign", {0, 0}, {1080, 1920}, false);
        // Kept inactive while its parts are wired; switching it on at the end lets the screen
        // start with its references set.
        holder->SetActive(false);
        ui = holder->AddComponent<game::VillagerAssignUI>();
        engine::GameObject* open =
            Panel(holder, game::VillagerAssignUI::kOpenButtonName, {900, 1000}, {1040, 1140}, true);
        open->SetActive(false);
        ui->showVillagerAssignUIButton = open->AddComponent<engine::Button>();
        engine::GameObject* popup = Panel(holder, "Pop-Up", {100, 40}, {1040, 900}, true);
        ui->canvasGroup = popup->AddComponent<engine::CanvasGroup>();
        popup->SetActive(false);
        engine::GameObject* close =
            Panel(popup, game::VillagerAssignUI::kCloseButtonName, {860, 740}, {920, 800}, true);
        ui->closeButton = close->AddComponent<engine::Button>();
        engine::GameObject* rows = Panel(popup, "Rows", {0, 0}, {940, 700}, false);
        ui->uiElementsParent = &rows->GetTransform();
        engine::GameObject* templ = Panel(rows, "Villager Row", {20, 500}, {900, 600}, false);
        auto* row = templ->AddComponent<game::VillagerAssignUIElement>();
        engine::GameObject* slider = Panel(templ, "Villager Slider", {20, 10}, {420, 50}, false);
        // The slider's own object has no image, so this child is the surface a tap lands on. On
        // the screen it spans x 140 to 540: 100 for the pop-up, 20 for the row, 20 for the slider
        // and 400 of width.
        Panel(slider, "Track", {0, 0}, {400, 40}, true);
        row->workerCountSlider = slider->AddComponent<engine::Slider>();
        row->workerCountText =
            Panel(templ, "Count", {440, 10}, {560, 50}, false)->AddComponent<engine::Text>();
        ui->uiElementPrefab = row;
        holder->SetActive(true);
    }

    engine::Runtime rt;
    game::IncrementalIntegerData capacity;
    game::WorkerBuilding* mill = nullptr;
    game::VillagerAssignUI* ui = nullptr;
};

TEST_F(AssignVillagerBotTest, TheBotOpensTheScreenSetsTheSliderByATapAndClosesIt) {
    auto* quest = rt.CreateObject("Assign")->AddComponent<game::QAssignVillager>();
    quest->villagerAssignBuilding = mill;
    bot::QuestTarget target;
    target.questNo = 0;
    target.typeName = "QAssignVillager";
    target.targetValue = 2;
    target.quest = quest;
    bot::PlayBot& playBot = bot::PlayBot::Install(rt, std::make_unique<OneQuest>(target));

    // The screen is shut both before and after the bot's work, so having been open must be
    // remembered for the stop condition to mean anything.
    bool wasOpen = false;
    // At most 500 frames of 0.02 s, 10 s of play; on a timeout the checks below print what the bot
    // was doing.
    for (int i = 0;
         i < 500 && !(wasOpen && !ui->IsShowing() && mill->TargetAssignedVillagersCount() == 2);
         ++i) {
        rt.Frame(kFrame);
        wasOpen = wasOpen || ui->IsShowing();
    }
    EXPECT_TRUE(wasOpen) << playBot.What();
    EXPECT_EQ(mill->TargetAssignedVillagersCount(), 2) << playBot.What();
    // Another 0.6 s, to see that the screen isn't open again once the count is met.
    for (int i = 0; i < 30; ++i) rt.Frame(kFrame);
    EXPECT_FALSE(ui->IsShowing()) << "closed again";
    EXPECT_TRUE(ui->showVillagerAssignUIButton->GetGameObject().IsActiveSelf());
    EXPECT_EQ(playBot.GetOutcome(), bot::PlayBot::Outcome::Playing);
}

}  // namespace
