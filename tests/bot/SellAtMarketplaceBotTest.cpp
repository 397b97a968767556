/*
 * Checks how the bot sells goods at a marketplace and how it deals with screens that are left
 * open. No bot is installed and no hero walks: a test hands the strategy a made-up hero position,
 * looks at the action that comes back and carries out its effect by hand before asking again. The
 * sell screen, inventory and marketplace are the game's own, so the strategy and the screen
 * handler read real state. The strategy remembers earlier calls, so the order of the calls
 * matters.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "../game/MarketplaceFixture.h"
#include "bot/BotStrategyRegistry.h"
#include "bot/ScreenHandler.h"
#include "bot/SellAtMarketplaceStrategy.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/world/physics/SphereCollider.h"
#include "game/building/Building.h"
#include "game/building/BuildingOption.h"
#include "game/building/BuildingOptionSelectUI.h"
#include "game/building/BuildingOptionUIElement.h"
#include "game/inventory/InventoryManager.h"
#include "game/marketplace/Marketplace.h"

namespace fs = std::filesystem;
using bot::BotAction;

namespace {

constexpr float kFrame = 0.02f;
// The item data comes from this folder, so the names and prices that the tests rely on, such as
// Stone and Currency, are set there.
const fs::path kItems = fs::path(TIDEHOLD_SOURCE_DIR) / "tests/game/fixture/market";

// A marketplace with a trigger of radius 1 at (10, 0, 0), the sell screen and
// an inventory holding 6 stone.
class SellAtMarketplaceBotTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearCapture();
        // Set before the inventory and the sell screen are made, so that they find the fixture's
        // items from the start.
        engine::Resources::SetContentRoot(kItems);
        rt.CreateObject("Inventory")->AddComponent<game::InventoryManager>();
        ui = testing_game::MakeSellScreen(rt);
        engine::GameObject* point = rt.CreateObject("Market");
        point->GetTransform().SetPosition({10, 0, 0});
        auto* volume = point->AddComponent<engine::SphereCollider>();
        volume->radius = 1;
        volume->isTrigger = true;
        market = point->AddComponent<game::Marketplace>();
        rt.Frame(kFrame);
        game::InventoryManager::Instance()->AddItemToInventory("Stone", 6, true, true);
    }
    // Asks for one action as if a frame of 0.02 s had passed. The runtime does not advance, so
    // only the strategy's own sense of time moves, and nothing moves the hero unless the caller
    // passes a new position.
    BotAction Next(bot::SellAtMarketplaceStrategy& strategy, const engine::Vector3& hero) {
        bot::BotView view;
        view.heroPosition = hero;
        view.deltaSeconds = kFrame;
        return strategy.NextAction(view);
    }
    // Opens the screen directly instead of through the trigger, then runs 20 frames, or 0.4 s, for
    // it to come up.
    void Open() {
        ui->Initialize(*market);
        for (int i = 0; i < 20; ++i) rt.Frame(kFrame);
    }

    engine::Runtime rt;
    game::MarketplaceUI* ui = nullptr;
    game::Marketplace* market = nullptr;
};

}  // namespace

// Follows one sale step by step: walk to the centre, wait, set the slider, press sell, wait again.
// The hero at x 10.2 is 0.2 from the centre and so well inside the radius of 1.
TEST_F(SellAtMarketplaceBotTest, WalksOnStandsThenChoosesTheWholeLineAndSells) {
    bot::SellAtMarketplaceStrategy strategy(*market, "Stone");
    BotAction action = Next(strategy, {0, 0, 0});
    EXPECT_EQ(action.kind, BotAction::Kind::Walk);
    EXPECT_EQ(action.point, engine::Vector3(10, 0, 0));
    EXPECT_LE(action.radius, 1.0f) << "inside the trigger";
    EXPECT_EQ(Next(strategy, {10.2f, 0, 0}).kind, BotAction::Kind::Stand)
        << "stands for the screen";

    Open();
    action = Next(strategy, {10.2f, 0, 0});
    // Stops the test here if the action is no tap, since the target and slider fraction below
    // would then mean nothing.
    ASSERT_EQ(action.kind, BotAction::Kind::Tap);
    game::MarketplaceItemSellUIElement* row = ui->RowForDataID("Stone");
    EXPECT_EQ(action.target.Get(), &row->sellingCountSlider->GetGameObject());
    EXPECT_EQ(action.sliderFraction, 1.0f) << "the whole count";

    row->sellingCountSlider->SetValue(1);  // what the tap does
    action = Next(strategy, {10.2f, 0, 0});
    ASSERT_EQ(action.kind, BotAction::Kind::Tap);
    EXPECT_EQ(action.target.Get(), &ui->SellButton()->GetGameObject());

    ui->SellButton()->Press();
    // 6 stone bring 18, so the fixture's price is 3 for each. Selling only part of the line would
    // give less.
    EXPECT_EQ(game::InventoryManager::Instance()->GetTotalCountByDataID("Currency"), 18);
    EXPECT_EQ(Next(strategy, {10.2f, 0, 0}).kind, BotAction::Kind::Stand)
        << "nothing left; the quest ends";
}

TEST_F(SellAtMarketplaceBotTest, AHeroSetDownInsideStepsOutAndWalksInAgain) {
    bot::SellAtMarketplaceStrategy strategy(*market, "Stone");
    const engine::Vector3 inside(10.3f, 0, 0);
    BotAction action;
    // Up to 200 calls of 0.02 s give the strategy 4 s to lose patience; the loop stops at the
    // first walk, so the exact delay is left open.
    for (int i = 0; i < 200 && action.kind != BotAction::Kind::Walk; ++i)
        action = Next(strategy, inside);
    ASSERT_EQ(action.kind, BotAction::Kind::Walk) << "the screen never opened while standing";
    EXPECT_GE(glm::length(action.point - engine::Vector3(10, 0, 0)), 3.0f) << "out of the trigger";
    // The point just asked for is passed back as the hero's position, as if the hero had arrived.
    // The strategy must then turn round and head for the centre, since entering the trigger afresh
    // is what can open the screen.
    action = Next(strategy, action.point);
    EXPECT_EQ(action.kind, BotAction::Kind::Walk);
    EXPECT_EQ(action.point, engine::Vector3(10, 0, 0)) << "and back in";
}

// The quest's type name is looked up as plain text, so renaming the row without the quest type, or
// dropping it, shows up here.
TEST_F(SellAtMarketplaceBotTest, TheRegistryHasARowForTheMarketplaceQuest) {
    const auto names = bot::BotStrategyRegistry::Standard().TypeNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "QSpendItemsAtMarketPlace"), names.end());
}

// The close button decides: while it is active the handler taps it, and once it is hidden the
// handler offers no action, which leaves the screen to the selling strategy.
TEST_F(SellAtMarketplaceBotTest, ASellScreenLeftOpenIsClosedUnlessTheQuestHidesItsCloseButton) {
    const bot::ScreenHandler screens;
    EXPECT_FALSE(screens.NextAction().has_value()) << "nothing open";
    Open();
    std::optional<BotAction> action = screens.NextAction();
    ASSERT_TRUE(action.has_value());
    EXPECT_EQ(action->target.Get(), &ui->CloseButton()->GetGameObject());
    ui->CloseButton()->GetGameObject().SetActive(false);  // the marketplace quest is running
    EXPECT_FALSE(screens.NextAction().has_value());
}

TEST_F(SellAtMarketplaceBotTest, TheBuildingOptionScreenIsConfirmedWithTheLookChosenForIt) {
    engine::GameObject* screen = testing_game::MakeRect(rt, "Building Options", nullptr);
    // The test never switches this screen on itself, so the later IsOpen check shows that
    // levelling up the building opened it.
    screen->SetActive(false);
    auto* options = screen->AddComponent<game::BuildingOptionSelectUI>();
    engine::GameObject* confirm =
        testing_game::MakeRect(rt, game::BuildingOptionSelectUI::kConfirmButtonName, screen);
    confirm->AddComponent<engine::Button>();
    options->confirmButtonObject = confirm;
    // A second button on the same screen, so that picking the confirm button is a real choice.
    engine::GameObject* card = testing_game::MakeRect(rt, "Card", screen);
    card->AddComponent<engine::Button>();
    card->AddComponent<game::BuildingOptionUIElement>();

    engine::GameObject* object = rt.CreateObject("Lookout");
    object->SetActive(false);
    auto* building = object->AddComponent<game::Building>();
    for (int level = 0; level < 2; ++level) {
        game::BuildingLevelGroup group;
        group.parent = rt.CreateObject("Level " + std::to_string(level), &object->GetTransform());
        // Only level 1 has a look to choose, so it is the step up from level 0 that calls for the
        // screen.
        if (level == 1) {
            engine::GameObject* look = rt.CreateObject("Look", &group.parent->GetTransform());
            look->SetActive(false);
            group.options.emplace_back(look->AddComponent<game::BuildingOption>());
        }
        building->levelGroups.push_back(group);
    }
    building->Initialize("L");
    object->SetActive(true);
    rt.Frame(kFrame);
    building->LevelUpped(true);
    rt.Frame(kFrame);
    ASSERT_TRUE(options->IsOpen());

    const bot::ScreenHandler screens;
    std::optional<BotAction> action = screens.NextAction();
    ASSERT_TRUE(action.has_value());
    EXPECT_EQ(action->target.Get(), confirm);
}
