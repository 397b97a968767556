/*
 * Tests how the player picks a look for a building level. A level-up to a level with options opens
 * the selection screen, which chooses and saves one option at random; a tap changes it, and
 * confirming closes the screen or passes it to the next waiting building. The screen and the
 * buildings are put together by hand in one runtime. A reload is imitated by destroying a building
 * and making it again with the same id, so only the saved preferences link the two.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/building/Building.h"
#include "game/building/BuildingOption.h"
#include "game/building/BuildingOptionSelectUI.h"
#include "game/building/BuildingOptionUIElement.h"

using namespace game;

namespace {

constexpr float kFrame = 0.02f;

engine::GameObject* MakeRect(engine::Runtime& rt, const std::string& name,
                             engine::GameObject* parent) {
    // Without a parent the object is created at the top of the scene.
    engine::GameObject* go = rt.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
    go->AddComponent<engine::RectTransform>();
    return go;
}

// The option screen with three cards (title, icon, two feature lines with
// their icons, outline) and the confirm button, switched off as generated.
BuildingOptionSelectUI* MakeOptionScreen(engine::Runtime& rt) {
    engine::GameObject* canvas = MakeRect(rt, "Canvas", nullptr);
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* root = MakeRect(rt, "Building Options", canvas);
    root->SetActive(false);
    auto* ui = root->AddComponent<BuildingOptionSelectUI>();
    ui->canvasGroup = root->AddComponent<engine::CanvasGroup>();
    engine::GameObject* confirm = MakeRect(rt, BuildingOptionSelectUI::kConfirmButtonName, root);
    confirm->AddComponent<engine::Button>();
    ui->confirmButtonObject = confirm;
    // Three cards match the three options MakeBuilding gives by default, so card k stands for
    // option k.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* object = MakeRect(rt, "Card " + std::to_string(i), root);
        object->AddComponent<engine::Button>();
        auto* card = object->AddComponent<BuildingOptionUIElement>();
        card->titleText = MakeRect(rt, "Title", object)->AddComponent<engine::Text>();
        card->iconImage = MakeRect(rt, "Icon", object)->AddComponent<engine::Image>();
        card->outlineImage = MakeRect(rt, "Outline", object)->AddComponent<engine::Image>();
        // Each card has room for two feature lines while the test options fill only one, which
        // leaves a line that has to hide.
        for (int k = 0; k < 2; ++k) {
            engine::GameObject* line = MakeRect(rt, "Feature " + std::to_string(k), object);
            card->featureInfos.emplace_back(line->AddComponent<engine::Text>());
            MakeRect(rt, "Feature Icon", line)->AddComponent<engine::Image>();
        }
    }
    return ui;
}

class BuildingOptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearCapture();
        // The screen exists before any building, because a building may ask for it as soon as it
        // loads.
        ui = MakeOptionScreen(rt);
    }

    // Three looks; level 1 has `options` alternative looks, the others none.
    Building* MakeBuilding(const std::string& id, int options = 3) {
        engine::GameObject* object = rt.CreateObject("Building " + id);
        // Kept off until the levels are filled in and the id is set: the saved level and choice
        // are found by that id, so they can't be restored before.
        object->SetActive(false);
        auto* building = object->AddComponent<Building>();
        for (int level = 0; level < 3; ++level) {
            engine::GameObject* look =
                rt.CreateObject("Level " + std::to_string(level), &object->GetTransform());
            BuildingLevelGroup group;
            group.parent = look;
            if (level == 1)
                for (int k = 0; k < options; ++k) {
                    engine::GameObject* visual =
                        rt.CreateObject("Option " + std::to_string(k), &look->GetTransform());
                    // The looks start hidden, so a 1 in Shown means that the building switched
                    // that option on.
                    visual->SetActive(false);
                    auto* option = visual->AddComponent<BuildingOption>();
                    option->displayName = "Look " + std::to_string(k);
                    option->featureInfos = {{"Faster", "arrow"}};
                    group.options.emplace_back(option);
                }
            building->levelGroups.push_back(group);
        }
        building->Initialize(id);
        object->SetActive(true);
        rt.Frame(kFrame);
        return building;
    }
    // Only the object goes. The preferences stay, and that is what a building made later with the
    // same id reads.
    void Unload(Building* building) { rt.DestroyImmediate(&building->GetGameObject()); }
    // Twenty frames are 0.4 seconds, long enough for a requested screen to open.
    void Run(int frames = 20) {
        for (int i = 0; i < frames; ++i) rt.Frame(kFrame);
    }

    static int Saved(const std::string& id, int level) {
        // The key joins id and level, as in "T_1". The fallback of -2 stands for nothing saved and
        // can't be mistaken for an option index.
        return engine::Preferences::Current().GetInt(id + "_" + std::to_string(level), -2);
    }
    // Which options of level 1 show, as a string of 0 and 1.
    static std::string Shown(Building* building) {
        // For example, "010" means that only option 1 shows. Each option's own switch is read, so
        // a hidden parent makes no difference.
        std::string out;
        for (const auto& option : building->levelGroups[1].options)
            out += option->GetGameObject().IsActiveSelf() ? '1' : '0';
        return out;
    }
    BuildingOptionUIElement* SelectedCard() const {
        for (BuildingOptionUIElement* card : ui->Cards())
            if (card->IsSelected()) return card;
        return nullptr;
    }
    void Tap(int card) { ui->Cards()[card]->OnClickButton(); }
    void Confirm() { ui->confirmButtonObject->GetComponent<engine::Button>()->Press(); }

    engine::Runtime rt;
    BuildingOptionSelectUI* ui = nullptr;
};

}  // namespace

TEST_F(BuildingOptionTest, ALevelWithOptionsOpensTheScreenWithOneAlreadyChosenAndSaved) {
    Building* tower = MakeBuilding("T");
    EXPECT_FALSE(ui->IsOpen()) << "level 0 has no options";
    // This takes the building from level 0 to level 1, the only one that has options.
    tower->LevelUpped(true);
    Run();

    ASSERT_TRUE(ui->IsOpen());
    EXPECT_EQ(ui->CurrentBuilding(), tower);
    ASSERT_EQ(ui->Cards().size(), 3u);
    BuildingOptionUIElement* chosen = SelectedCard();
    ASSERT_NE(chosen, nullptr) << "one card is chosen at random";
    // The first choice is random, so the test takes the saved index as given and checks card,
    // building and title against it. With index 2 the expected string is "001".
    const int index = Saved("T", 1);
    ASSERT_GE(index, 0) << "and saved at once";
    EXPECT_EQ(chosen->Option(), tower->levelGroups[1].options[index].Get());
    std::string expected = "000";
    expected[index] = '1';
    EXPECT_EQ(Shown(tower), expected) << "shown alone on the building";
    EXPECT_EQ(chosen->titleText->text, "Look " + std::to_string(index));
    EXPECT_TRUE(ui->confirmButtonObject->IsActiveSelf());
    EXPECT_EQ(chosen->featureInfos[0]->text, "Faster");
    EXPECT_FALSE(chosen->featureInfos[1]->GetGameObject().IsActiveSelf()) << "an unused line hides";
}

TEST_F(BuildingOptionTest, TheTappedOptionIsSavedPerLevelGroupAndRestoredWithoutTheScreen) {
    Building* tower = MakeBuilding("T");
    tower->LevelUpped(true);
    Run();
    // Picks a card other than the random one, wrapping round at the end: from 2 it goes to 0.
    const int other = (Saved("T", 1) + 1) % 3;
    Tap(other);
    // The tap itself saves; Confirm hasn't been pressed yet.
    EXPECT_EQ(Saved("T", 1), other);
    EXPECT_EQ(SelectedCard(), ui->Cards()[other]);
    Confirm();
    EXPECT_FALSE(ui->IsOpen());

    Unload(tower);
    tower = MakeBuilding("T");
    Run();
    EXPECT_FALSE(ui->IsOpen()) << "a saved choice never opens the screen again";
    std::string expected = "000";
    expected[other] = '1';
    EXPECT_EQ(Shown(tower), expected);
    EXPECT_EQ(Saved("T", 0), -2) << "only the level with options holds a choice";
}

TEST_F(BuildingOptionTest, QuittingBeforeConfirmKeepsTheChoiceAndTheScreenStaysShut) {
    Building* tower = MakeBuilding("T");
    tower->LevelUpped(true);
    Run();
    const int chosen = Saved("T", 1);
    Unload(tower);  // killed with the screen open
    // The screen outlives the building in this test, so it is shut by hand, as it would be after a
    // fresh start.
    ui->GetGameObject().SetActive(false);
    tower = MakeBuilding("T");
    Run();
    EXPECT_FALSE(ui->IsOpen());
    EXPECT_EQ(Saved("T", 1), chosen);
}

TEST_F(BuildingOptionTest, ALevelLeftWithoutAChoiceAsksAgainAtLoad) {
    // The level is saved but "T_1" is not. That missing key is what makes the building ask again,
    // where a saved choice would keep the screen shut.
    engine::Preferences::Current().SetInt(std::string("T") + Building::kLevelKeySuffix, 1);
    Building* tower = MakeBuilding("T");
    Run();
    EXPECT_TRUE(ui->IsOpen()) << "a run stopped between the level-up and the choice";
    EXPECT_GE(Saved("T", 1), 0);
    EXPECT_EQ(ui->CurrentBuilding(), tower);
}

TEST_F(BuildingOptionTest, ALevelWithoutOptionsNeverOpensTheScreen) {
    Building* tower = MakeBuilding("T", 0);
    tower->LevelUpped(true);
    Run();
    EXPECT_FALSE(ui->IsOpen());
    // The second step reaches level 2, which has no options either.
    tower->LevelUpped(true);
    Run();
    EXPECT_FALSE(ui->IsOpen());
}

TEST_F(BuildingOptionTest, ASecondRequestWhileOpenWaitsItsTurn) {
    Building* first = MakeBuilding("A");
    Building* second = MakeBuilding("B");
    first->LevelUpped(true);
    // Lets the screen open for the first building before the second one asks.
    Run();
    second->LevelUpped(true);
    Run();
    EXPECT_EQ(ui->CurrentBuilding(), first) << "the building being chosen for is kept";
    EXPECT_EQ(ui->QueuedCount(), 1u);
    // The random choice is made when a building gets the screen, not when it joins the queue.
    EXPECT_EQ(Saved("B", 1), -2) << "the waiting building has chosen nothing yet";

    const int firstChoice = (Saved("A", 1) + 1) % 3;
    Tap(firstChoice);
    EXPECT_EQ(Saved("A", 1), firstChoice) << "a tap chooses for the first building";
    // The waiting building must not change while the other one is being chosen for.
    EXPECT_EQ(Shown(second), "000");
    first->LevelUpped(false);  // the same building asking again is not queued twice
    EXPECT_EQ(ui->QueuedCount(), 1u);

    Confirm();
    // No frame runs after the press, so the screen has to move on to the next building within
    // Confirm itself.
    ASSERT_TRUE(ui->IsOpen()) << "the screen opens again for the waiting building";
    EXPECT_EQ(ui->CurrentBuilding(), second);
    EXPECT_GE(Saved("B", 1), 0);
    Confirm();
    EXPECT_FALSE(ui->IsOpen());
    EXPECT_EQ(ui->QueuedCount(), 0u);
    EXPECT_EQ(Saved("A", 1), firstChoice);
}

TEST_F(BuildingOptionTest, AQueuedBuildingThatIsGoneIsPassedOver) {
    Building* first = MakeBuilding("A");
    Building* second = MakeBuilding("B");
    first->LevelUpped(true);
    second->LevelUpped(true);
    Run();
    // The building is destroyed while its request still waits, so Confirm has to notice that it is
    // gone and close instead of opening for it.
    Unload(second);
    Confirm();
    EXPECT_FALSE(ui->IsOpen());
}

TEST_F(BuildingOptionTest, ASavedIndexThatNamesNoOptionShowsNoneWithOneLine) {
    engine::Preferences::Current().SetInt(std::string("T") + Building::kLevelKeySuffix, 1);
    // The valid indices are 0 to 2. A saved 7 still counts as a choice, so the screen stays shut,
    // no look is shown and an error is logged.
    engine::Preferences::Current().SetInt("T_1", 7);
    Building* tower = MakeBuilding("T");
    Run();
    EXPECT_EQ(Shown(tower), "000");
    EXPECT_FALSE(ui->IsOpen());
    EXPECT_TRUE(engine::Log::Contains("\"T_1\" holds the option 7", engine::LogLevel::Error));
}
