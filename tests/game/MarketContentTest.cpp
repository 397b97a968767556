/*
 * Loads scenes through the content loader and checks that the market, the building with options
 * and their screens come out wired and working. The first test loads the fixture scene, starts its
 * level by hand and looks objects up by name. The fixture class loads the play scene for its own
 * tests, runs a few frames and reaches the screens through their Find methods. From there the
 * tests drive selection and selling, then read the result back from the objects or the inventory.
 * Pointers are asserted before use, so a badly wired scene ends a test with a message instead of a
 * crash.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/ContentSceneLoader.h"
#include "engine/data/Preferences.h"
#include "engine/world/physics/Collider.h"
#include "game/building/Building.h"
#include "game/building/BuildingOption.h"
#include "game/building/BuildingOptionSelectUI.h"
#include "game/building/BuildingOptionUIElement.h"
#include "game/controllers/LevelController.h"
#include "game/inventory/InventoryManager.h"
#include "game/managers/DataManager.h"
#include "game/marketplace/Marketplace.h"
#include "game/marketplace/MarketplaceItemSellUIElement.h"
#include "game/marketplace/MarketplaceUI.h"
#include "game/quests/QuestsManager.h"
#include "tests/support/ShippedContentRoot.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// Returns the first object of this type with the given name, so a second object of the same name
// would go unnoticed. With no match the result is null, which callers must assert before use.
template <class T>
T* Named(const std::string& name) {
    for (T* found : engine::Runtime::Current().FindObjectsOfType<T>(true))
        if (found->GetGameObject().Name() == name) return found;
    return nullptr;
}

// Steps at 50 frames a second, so 5 frames are 0.1 s of game time and 20 frames are 0.4 s.
void RunFrames(engine::Runtime& rt, int frames) {
    for (int i = 0; i < frames; ++i) rt.Frame(1.0f / 50);
}

}  // namespace

// The level objects tools/marketkit.py makes, loaded from its fixture on the
// shipped resources, as a level developer would place them.
TEST(MarketKitTest, TheMarketplaceAndTheBuildingWithOptionsLoadWired) {
    // Declared before the runtime, so it is set up first and destroyed last: the content root
    // outlives the objects loaded from it.
    testsupport::ShippedContentRoot content;
    // Emptied so that the search for "no option screen" below finds a message of this run and not
    // an earlier one.
    engine::Log::ClearCapture();
    engine::Runtime rt;
    rt.SetSceneLoader(std::make_unique<engine::ContentSceneLoader>(fs::path(TIDEHOLD_SOURCE_DIR) /
                                                                   "tests/game/fixture/market"));
    ASSERT_TRUE(rt.LoadScene("Market"));
    auto* level = Named<LevelController>("Market");
    ASSERT_NE(level, nullptr);
    // Stored before the level is initialized, because the checks below expect the Lookout to start
    // at level 1 with a group of options.
    engine::Preferences::Current().SetInt(std::string("0_Building0") + Building::kLevelKeySuffix,
                                          1);
    level->Initialize();
    level->GetGameObject().SetActive(true);
    RunFrames(rt, 3);

    auto* market = Named<Marketplace>("Marketplace");
    ASSERT_NE(market, nullptr);
    EXPECT_FLOAT_EQ(market->PriceMultiplier(), 1.5f);
    auto* trigger = market->GetGameObject().GetComponent<engine::Collider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger) << "the hero walks onto it";

    auto* lookout = Named<Building>("Lookout");
    ASSERT_NE(lookout, nullptr);
    // These are ASSERT checks because the following lines dereference the group and index its
    // options up to 1.
    ASSERT_EQ(lookout->Level(), 1);
    BuildingLevelGroup* group = lookout->LevelGroup();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->Options().size(), 3u);
    for (const auto& option : group->Options()) {
        ASSERT_TRUE(option);
        EXPECT_FALSE(option->DisplayName().empty());
        EXPECT_FALSE(option->FeatureInfos().empty());
    }
    EXPECT_TRUE(group->IsWaitingForOption()) << "nothing chosen yet";
    EXPECT_TRUE(engine::Log::Contains("no option screen", engine::LogLevel::Error))
        << "without the play screen the wait is told, not hidden";
    // The choice is made directly on the building, since this scene has no screen to make it.
    // Option 1 is the middle of the three, so a result that fell back to the first option would
    // fail the index and both activity checks.
    lookout->ABuildingOptionSelected(*group->Options()[1]);
    EXPECT_EQ(group->SelectedOptionIndex(), 1);
    EXPECT_TRUE(group->Options()[1]->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(group->Options()[0]->GetGameObject().IsActiveSelf());
}

// The shipped play screen: the sell screen and the option screen are generated
// with every part wired, and work as laid out.
class ShippedMarketScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt.SetSceneLoader(
            std::make_unique<engine::ContentSceneLoader>(engine::Resources::ContentRoot()));
        // Both settings are static and are made before the scene loads, so objects that wake
        // during loading already see them. With the chain off, no quest can lock the sell or close
        // button or add items while a test is looking at them.
        DataManager::SetCurrentLevelIndex(1);
        QuestsManager::SetIsChainSwitchedOff(true);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can rely on a
        // loaded scene.
        ASSERT_TRUE(rt.LoadScene("Game Scene"));
        RunFrames(rt, 5);
    }

    // Must stay above the runtime: SetUp reads the content root this object puts in place, and
    // reverse destruction keeps it until the runtime is gone.
    testsupport::ShippedContentRoot content;
    engine::Runtime rt;
};

TEST_F(ShippedMarketScreensTest, TheSellScreenSellsStoneForCoins) {
    MarketplaceUI* ui = MarketplaceUI::Find();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->uiElementPrefab && ui->uiElementsListParent && ui->SellButton() &&
                ui->CloseButton() && ui->thereIsNoAnyItemInfoObject && ui->sellingPriceText);
    EXPECT_EQ(ui->SellButton()->GetGameObject().Name(), MarketplaceUI::kSellButtonName);

    InventoryManager* inventory = InventoryManager::Instance();
    ASSERT_NE(inventory, nullptr);
    // Taken as a baseline because the shipped scene may start with coins; the final check compares
    // against coins plus price.
    const int coins = inventory->GetTotalCountByDataID("Currency");
    inventory->AddItemToInventory("Stone", 4, true, true);
    const int stone = inventory->GetTotalCountByDataID("Stone");
    auto* market = rt.CreateObject("Test Market")->AddComponent<Marketplace>();
    ui->Initialize(*market);
    // Opening is not instant, so 0.4 s pass before the screen is asked whether it shows.
    RunFrames(rt, 20);
    ASSERT_TRUE(ui->IsShowing());
    MarketplaceItemSellUIElement* row = ui->RowForDataID("Stone");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->sellingCountSlider && row->countIncreaseButton && row->countDecreaseButton);
    // A slider value of 1 chooses the whole count. The stock must therefore end at 0, however much
    // stone was held before the 4 were added.
    row->sellingCountSlider->SetValue(1);
    // Read before the press, because a sale returns the chosen amounts to 0. The price is checked
    // just for being positive, so the test does not depend on the shipped unit price.
    const int price = ui->CurrentTotalSellingPrice();
    EXPECT_GT(price, 0);
    ASSERT_TRUE(ui->SellButton()->Press());
    EXPECT_EQ(inventory->GetTotalCountByDataID("Stone"), 0) << "from " << stone;
    EXPECT_EQ(inventory->GetTotalCountByDataID("Currency"), coins + price);
}

TEST_F(ShippedMarketScreensTest, TheOptionScreenHasThreeCardsAndItsConfirmButton) {
    BuildingOptionSelectUI* ui = BuildingOptionSelectUI::Find();
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(ui->IsOpen());
    ASSERT_TRUE(ui->confirmButtonObject && ui->canvasGroup);
    // Three cards match the three options of the fixture's building. Each card is also expected to
    // have two feature slots to fill.
    const auto cards = ui->GetGameObject().GetComponentsInChildren<BuildingOptionUIElement>(true);
    ASSERT_EQ(cards.size(), 3u);
    for (const BuildingOptionUIElement* card : cards) {
        EXPECT_TRUE(card->titleText && card->iconImage && card->outlineImage);
        EXPECT_EQ(card->featureInfos.size(), 2u);
    }
}
