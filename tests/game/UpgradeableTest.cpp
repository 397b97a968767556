/*
 * Tests the path from walking up to an upgradeable object to buying its next level. The detector
 * gets a trigger event and shows the object on the panel, which draws level, stars, price and
 * stats from the shared data; a press on the button takes currency from the inventory, raises the
 * saved level and redraws. Two plain tests first check the star arithmetic alone. In the panel
 * tests, Build must run after any saved level is set and before WalkIn.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CanvasFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Preferences.h"
#include "engine/data/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/world/physics/BoxCollider.h"
#include "game/inventory/InventoryManager.h"
#include "game/managers/UIManager.h"
#include "game/player/PlayerUpgradeableInteractManager.h"
#include "game/ui/UIGamePlay.h"
#include "game/upgradeables/UpgradableUI.h"
#include "game/upgradeables/UpgradeStatUIElement.h"
#include "game/upgradeables/Upgradeable.h"
#include "game/upgradeables/UpgradeableData.h"
#include "game/utility/incremental_value/IncrementalFloatData.h"
#include "game/utility/incremental_value/IncrementalIntegerData.h"

using namespace game;
namespace fs = std::filesystem;
using testing_game::MakeRect;

namespace {

constexpr float kFrame = 0.02f;

// Star thresholds at levels 3, 6, 10, 14, 18, ...
void SetStarSteps(IncrementalIntegerData& steps) {
    // Levels past the list grow by the fixed amount from the last entry: after 10 come 14, 18 and
    // 22.
    steps.valuesByLevel = {3, 6, 10};
    steps.valueIncreaseAmountPerLevel = 4;
}

// For level 9 the steps 3 and 6 are passed, giving two stars, with 10 as the next step and 6 as
// the last one. Reaching a step counts: level 3 already has one star. Below the first step the
// last step is 0, and a level of -1 reads like 0.
TEST(UpgradeableDataTest, StarRanksFollowTheStepsAndTheProgressBarSpansTheCurrentRank) {
    IncrementalIntegerData steps;
    SetStarSteps(steps);
    UpgradeableData data;
    data.StarLevelStepsData = &steps;
    struct Case {
        int level, stars, next, last;
    };
    for (const Case& c : std::vector<Case>{{-1, 0, 3, 0}, {0, 0, 3, 0}, {2, 0, 3, 0}, {3, 1, 6, 3},
                                           {9, 2, 10, 6}, {10, 3, 14, 10}, {21, 5, 22, 18}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        EXPECT_EQ(data.CalculateStarLevel(c.level), c.stars);
        EXPECT_EQ(data.StarLevelStep(c.level), c.next);
        EXPECT_EQ(data.LastStarLevelStep(c.level), c.last);
    }
}

// With an increase of 0 the steps run 2, 4, 4, 4 and so on, so level 100 is past every one of
// them. The count has to stop once a step fails to rise, which gives 2.
TEST(UpgradeableDataTest, StepsThatStopRisingEndTheCountInsteadOfRunningForever) {
    IncrementalIntegerData steps;
    steps.valuesByLevel = {2, 4};
    steps.valueIncreaseAmountPerLevel = 0;
    UpgradeableData data;
    data.StarLevelStepsData = &steps;
    EXPECT_EQ(data.CalculateStarLevel(1), 0);
    EXPECT_EQ(data.CalculateStarLevel(100), 2);
    // The log is emptied first so that the message can only come from OnLoaded.
    engine::Log::ClearCapture();
    data.OnLoaded();
    EXPECT_TRUE(engine::Log::Contains("star level steps must rise", engine::LogLevel::Error));
}

// The play scene's parts the panel needs: the inventory, the play screen with
// the panel, and one upgradeable object with a trigger collider.
class UpgradableUITest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearCapture();
        engine::Resources::SetContentRoot(fs::path(TIDEHOLD_SOURCE_DIR) / "content");
        SetStarSteps(steps);
        price.valuesByLevel = {10, 25};
        price.valueIncreaseAmountPerLevel = 15;
        range.valuesByLevel = {4.0f, 4.5f};
        range.valueIncreaseAmountPerLevel = 0.5f;
        data.DisplayName = "Watch Fire";
        data.Icon = "star";
        data.UpgradePriceData = &price;
        data.StarLevelStepsData = &steps;
        data.Stats = {UpgradeStat{&range, " m"}};
    }

    // Currency 0 leaves the inventory without a Currency entry, which is not the same as an entry
    // of 0. The default maxLevel of -1 sets no top level.
    void Build(int currency, int maxLevel = -1) {
        data.MaxLevel = maxLevel;
        engine::GameObject* inv = rt.CreateObject("Inventory");
        // Objects whose components need wiring stay inactive until their fields are filled, so
        // activation finds the starting inventory, and further down the play screen, in place.
        inv->SetActive(false);
        inventory = inv->AddComponent<InventoryManager>();
        if (currency > 0) inventory->startingInventory = {InventoryItem("Currency", 0, currency)};
        inv->SetActive(true);

        engine::Scene& scene = rt.ActiveScene();
        engine::GameObject* canvas = MakeRect(scene, "Canvas", nullptr);
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* root = scene.CreateObject("UI Manager");
        root->SetActive(false);
        ui = root->AddComponent<UIManager>();
        engine::GameObject* playObject = MakeRect(scene, "Game Play", canvas);
        play = playObject->AddComponent<UIGamePlay>();
        ui->gamePlay = play;
        panel = BuildPanel(scene, playObject);
        play->UpgradableUI = panel;
        root->SetActive(true);

        engine::GameObject* fire = scene.CreateObject("Watch Fire");
        fire->AddComponent<engine::BoxCollider>()->isTrigger = true;
        upgradeable = fire->AddComponent<Upgradeable>();
        upgradeable->id = "WatchFire";
        upgradeable->data = &data;
        detector = scene.CreateObject("Hero Upgrade Area")->AddComponent<PlayerUpgradeableInteractManager>();
        rt.Frame(kFrame);
    }

    // Returns the panel switched off, as showing it is what activates the object. One stat element
    // matches the single entry in data.Stats.
    UpgradableUI* BuildPanel(engine::Scene& scene, engine::GameObject* parent) {
        engine::GameObject* object = MakeRect(scene, "Upgrade Panel", parent);
        object->SetActive(false);
        auto* p = object->AddComponent<UpgradableUI>();
        p->canvasGroup = object->AddComponent<engine::CanvasGroup>();
        engine::GameObject* body = MakeRect(scene, "Body", object);
        p->panel = body->GetComponent<engine::RectTransform>();
        p->levelText = MakeRect(scene, "Level", body)->AddComponent<engine::Text>();
        p->priceText = MakeRect(scene, "Price", body)->AddComponent<engine::Text>();
        for (int i = 0; i < 3; ++i) p->starIcons.push_back(MakeRect(scene, "Star", body));
        p->starProgressSlider = MakeRect(scene, "Stars", body)->AddComponent<engine::Slider>();
        engine::GameObject* button = MakeRect(scene, "Upgrade Button", body);
        p->upgradeButton = button->AddComponent<engine::Button>();
        p->upgradeButtonCanvasGroup = button->AddComponent<engine::CanvasGroup>();
        p->maxLevelInfoGroup = MakeRect(scene, "Max Level", body);
        auto* stat = MakeRect(scene, "Stat", body)->AddComponent<UpgradeStatUIElement>();
        stat->prefix = "Range ";
        stat->valueText = stat->GetGameObject().AddComponent<engine::Text>();
        p->statElements = {stat};
        return p;
    }

    void RunFor(float seconds) {
        // The small margin keeps rounding in the summed time from adding a frame: 0.2 seconds
        // gives 10 frames.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) rt.Frame(kFrame);
    }
    // WalkIn and WalkOut call the detector's handlers directly with the object's collider, so no
    // physics step or movement is involved.
    void WalkIn() { detector->OnTriggerEnter(*upgradeable->GetGameObject().GetComponent<engine::Collider>()); }
    void WalkOut() { detector->OnTriggerExit(*upgradeable->GetGameObject().GetComponent<engine::Collider>()); }
    int Currency() const { return inventory->GetTotalCountByDataID("Currency"); }
    int StarsShown() const {
        int shown = 0;
        for (const auto& star : panel->starIcons) shown += star->IsActiveSelf() ? 1 : 0;
        return shown;
    }

    engine::Runtime rt;
    IncrementalIntegerData steps, price;
    IncrementalFloatData range;
    UpgradeableData data;
    InventoryManager* inventory = nullptr;
    UIManager* ui = nullptr;
    UIGamePlay* play = nullptr;
    UpgradableUI* panel = nullptr;
    Upgradeable* upgradeable = nullptr;
    PlayerUpgradeableInteractManager* detector = nullptr;
};

TEST_F(UpgradableUITest, WalkingUpShowsThePanelOnceAndWalkingAwayHidesIt) {
    Build(0);
    WalkIn();
    EXPECT_EQ(detector->Shown(), upgradeable);
    EXPECT_EQ(panel->Shown(), upgradeable);
    EXPECT_TRUE(panel->GetGameObject().IsActiveSelf());
    RunFor(0.2f);
    const float midFade = panel->canvasGroup->alpha;
    WalkIn();  // the same object again: the fade-in goes on undisturbed
    RunFor(0.2f);
    EXPECT_GT(midFade, 0.0f);
    // A fade begun again at the second entry would have had only 0.2 of the 0.4 seconds by now.
    EXPECT_FLOAT_EQ(panel->canvasGroup->alpha, 1.0f);

    engine::GameObject* other = rt.CreateObject("Tree");
    detector->OnTriggerExit(*other->AddComponent<engine::BoxCollider>());
    EXPECT_EQ(panel->Shown(), upgradeable) << "leaving something else keeps the panel";

    WalkOut();
    EXPECT_EQ(detector->Shown(), nullptr);
    // Shown is cleared at once; the object is checked only after 0.4 seconds, to leave time for
    // the fade-out.
    EXPECT_EQ(panel->Shown(), nullptr);
    RunFor(0.4f);
    EXPECT_FALSE(panel->GetGameObject().IsActiveSelf());
}

TEST_F(UpgradableUITest, ThePanelShowsLevelStarsPriceAndStatsOfTheSavedLevel) {
    // Saved before Build, so the object comes up at level 3. Levels count from 0 but the text
    // counts from 1, hence Level 4.
    engine::Preferences::Current().SetInt("WatchFire_UpgradeLevel", 3);
    Build(0);
    EXPECT_EQ(upgradeable->Level(), 3);
    WalkIn();
    EXPECT_EQ(panel->levelText->text, "Level 4");
    EXPECT_EQ(StarsShown(), 1);
    // Level 3 is the first of the three levels between steps 3 and 6, and the bar counts the
    // current level in, so it stands at 1/3 rather than empty.
    EXPECT_FLOAT_EQ(panel->starProgressSlider->Value(), (3.0f - 3 + 1) / (6 - 3));
    EXPECT_EQ(panel->priceText->text, "55");  // 25 at level 1, then 15 more per level
    auto* stat = panel->statElements[0].Get();
    EXPECT_TRUE(stat->GetGameObject().IsActiveSelf());
    // The range is 4.0, 4.5, 5.0, 5.5 for levels 0 to 3; the element puts its prefix in front and
    // the stat's unit behind.
    EXPECT_EQ(stat->valueText->text, "Range 5.5 m");
    EXPECT_FALSE(panel->maxLevelInfoGroup->IsActiveSelf());
}

TEST_F(UpgradableUITest, BuyingWithExactlyThePriceRaisesTheSavedLevelAndEmptiesThePurse) {
    Build(10);
    WalkIn();
    EXPECT_TRUE(panel->upgradeButton->interactable);
    EXPECT_FLOAT_EQ(panel->upgradeButtonCanvasGroup->alpha, 1.0f);
    // At level 0 the bar spans 0 to 3, so it shows (0 - 0 + 1) / (3 - 0).
    EXPECT_FLOAT_EQ(panel->starProgressSlider->Value(), 1.0f / 3.0f);

    ASSERT_TRUE(panel->upgradeButton->Press());
    EXPECT_EQ(upgradeable->Level(), 1);
    EXPECT_EQ(engine::Preferences::Current().GetInt("WatchFire_UpgradeLevel", 0), 1);
    EXPECT_EQ(Currency(), 0);
    EXPECT_EQ(panel->levelText->text, "Level 2");
    EXPECT_EQ(panel->priceText->text, "25");
    // Now short of the next price: dimmed, and a click changes nothing.
    EXPECT_FALSE(panel->upgradeButton->interactable);
    EXPECT_FLOAT_EQ(panel->upgradeButtonCanvasGroup->alpha, UpgradableUI::kUnaffordableAlpha);
    // Called directly, past the disabled button, so the handler itself has to refuse: 0 currency
    // against a price of 25.
    panel->OnClickUpgradeButton();
    EXPECT_EQ(upgradeable->Level(), 1);
}

TEST_F(UpgradableUITest, CurrencyGainedWhileThePanelIsOpenLightsTheButton) {
    Build(0);  // no currency entry at all yet
    WalkIn();
    EXPECT_FALSE(panel->upgradeButton->interactable);
    // 6 is below the price of 10; the next 4 reach it exactly. The panel is not reopened and no
    // frame runs in between, so the button has to follow the inventory's change directly.
    inventory->AddItemToInventory("Currency", 6, true, true);
    EXPECT_FALSE(panel->upgradeButton->interactable);
    inventory->AddItemToInventory("Currency", 4, true, true);
    EXPECT_TRUE(panel->upgradeButton->interactable);
    EXPECT_FLOAT_EQ(panel->upgradeButtonCanvasGroup->alpha, 1.0f);
}

TEST_F(UpgradableUITest, AtTheTopLevelTheButtonMakesWayForTheMaxLevelNote) {
    engine::Preferences::Current().SetInt("WatchFire_UpgradeLevel", 2);
    // 1000 is far above the price of 40 at level 2, so only the top level can stop the purchase.
    Build(1000, 2);
    WalkIn();
    EXPECT_TRUE(upgradeable->IsReachedMaxLevel());
    EXPECT_TRUE(panel->maxLevelInfoGroup->IsActiveSelf());
    EXPECT_FALSE(panel->upgradeButton->GetGameObject().IsActiveSelf());
    panel->OnClickUpgradeButton();
    EXPECT_EQ(upgradeable->Level(), 2);
    EXPECT_EQ(Currency(), 1000);
}

}  // namespace
