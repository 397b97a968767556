/*
 * Tests the marketplace sell screen from its price arithmetic up to a quest that is completed by
 * selling. The plain tests call the static price and count functions directly. The fixture builds
 * an inventory, a screen and a market in one runtime; a test adds items, opens the screen, chooses
 * amounts on rows and sells, then reads the inventory. The quest fixture adds a chain of two
 * quests on top and checks how the running quest locks buttons and moves its hand. Items are
 * normally added before opening, since rows are made when the screen opens, and frames must run
 * for openings and quest steps to take effect.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "MarketplaceFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Preferences.h"
#include "engine/data/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/inventory/InventoryManager.h"
#include "game/marketplace/Marketplace.h"
#include "game/marketplace/MarketplaceItemSellUIElement.h"
#include "game/marketplace/MarketplaceUI.h"
#include "game/quests/QCollectItem.h"
#include "game/quests/QSpendItemsAtMarketPlace.h"
#include "game/quests/QuestsManager.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 0.02f;
// In this content a stone is worth 3 coins and a wood 1, which the expected totals below rest on.
const fs::path kFixture = fs::path(TIDEHOLD_SOURCE_DIR) / "tests/game/fixture/market";

using testing_game::MakeRect;
using testing_game::MakeSellScreen;

// Gives each test its own runtime holding the inventory, the sell screen, still shut, and a
// market.
class MarketplaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearCapture();
        // Set before the inventory is created, so item data is looked up in the fixture's
        // catalogue.
        engine::Resources::SetContentRoot(kFixture);
        rt.CreateObject("Inventory")->AddComponent<InventoryManager>();
        ui = MakeSellScreen(rt);
        market = rt.CreateObject("Market")->AddComponent<Marketplace>();
        // One frame lets the new objects start before the test body uses them.
        rt.Frame(kFrame);
    }

    // Fetches the instance on each call; valid from SetUp on, once the manager has been created.
    static InventoryManager& Inv() { return *InventoryManager::Instance(); }
    static int Held(const std::string& id) { return Inv().GetTotalCountByDataID(id); }
    void Add(const std::string& id, int count) { Inv().AddItemToInventory(id, count, true, true); }
    // Null when the kind has no row, so the screen must have been opened with the item held before
    // the result is dereferenced.
    MarketplaceItemSellUIElement* Row(const std::string& id) const { return ui->RowForDataID(id); }
    // Each tap adds one unit, on top of what is already chosen: Choose("Stone", 5) followed by
    // Choose("Stone", 1) gives 6.
    void Choose(const std::string& id, int taps) {
        for (int i = 0; i < taps; ++i) Row(id)->OnClickCountIncreaseButton();
    }
    // Runs 20 frames of 0.02 s, 0.4 s in all, so the opening is over when it returns. It also
    // serves for reopening after HidePopUp.
    void Open() {
        ui->Initialize(*market);
        for (int i = 0; i < 20; ++i) rt.Frame(kFrame);
    }
    bool IsSellShown() const { return ui->SellButton()->GetGameObject().IsActiveSelf(); }
    bool IsNoticeShown() const { return ui->thereIsNoAnyItemInfoObject->IsActiveSelf(); }

    engine::Runtime rt;
    MarketplaceUI* ui = nullptr;
    Marketplace* market = nullptr;
};

}  // namespace

TEST(MarketplacePriceTest, RowPriceIsTheUnitsTimesPriceTimesMultiplierHalvesToEven) {
    struct Case {
        int amount, unitPrice;
        float multiplier;
        int expected;
    };
    // The halves show the rounding: 3 x 1 x 1.5 is 4.5 and goes down to 4, 5 x 1 x 1.5 is 7.5 and
    // goes up to 8, and 3 x 5 x 0.1 is about 1.5 and gives 2. Rounding halves always up would give
    // 5 for the first.
    const std::vector<Case> cases = {
        {7, 3, 1.0f, 21}, {3, 1, 1.5f, 4}, {5, 1, 1.5f, 8},
        {4, 3, 2.0f, 24}, {0, 9, 1.0f, 0}, {3, 5, 0.1f, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarketplaceItemSellUIElement::PriceFor(c.amount, c.unitPrice, c.multiplier),
                  c.expected)
            << c.amount << " x " << c.unitPrice << " x " << c.multiplier;
    // The product is 4,000,000,000, beyond a 32-bit int, so the price stops at the largest value
    // instead of wrapping to a negative one.
    EXPECT_EQ(MarketplaceItemSellUIElement::PriceFor(2000000, 2000, 1.0f), 2147483647)
        << "held at the largest";
}

// Part units are dropped: half of 41 is 20.5 and gives 20, and 0.99 of a single unit gives 0.
// Values outside 0 to 1 are held at the ends, so 1.5 chooses all 41 and -1 chooses none.
TEST(MarketplacePriceTest, SliderValueChoosesWholeUnitsWithinTheCount) {
    EXPECT_EQ(MarketplaceItemSellUIElement::CountForValue(1.0f, 41), 41);
    EXPECT_EQ(MarketplaceItemSellUIElement::CountForValue(0.5f, 41), 20);
    EXPECT_EQ(MarketplaceItemSellUIElement::CountForValue(1.5f, 41), 41);
    EXPECT_EQ(MarketplaceItemSellUIElement::CountForValue(-1.0f, 41), 0);
    EXPECT_EQ(MarketplaceItemSellUIElement::CountForValue(0.99f, 1), 0);
}

TEST_F(MarketplaceTest, OpeningListsStackableKindsButNotCoinsOrUnstackables) {
    Open();
    EXPECT_TRUE(ui->UIElements().empty());
    EXPECT_TRUE(IsNoticeShown()) << "nothing to sell";
    EXPECT_FALSE(IsSellShown());

    // Closed and opened again because the list is rebuilt on opening. Of the four kinds added, the
    // coins and the unstackable relic must be left out.
    ui->HidePopUp();
    Add("Currency", 10);
    Add("Stone", 5);
    Add("Relic", 1);
    Add("Wood", 2);
    Open();
    ASSERT_EQ(ui->UIElements().size(), 2u);
    EXPECT_EQ(ui->UIElements()[0]->GetItemData()->ID, "Stone") << "in inventory order";
    EXPECT_EQ(ui->UIElements()[1]->GetItemData()->ID, "Wood");
    EXPECT_FALSE(IsNoticeShown());
    EXPECT_FALSE(IsSellShown()) << "rows listed but nothing chosen";
    EXPECT_EQ(Row("Stone")->unitPriceText->text, "= 3");
}

// With 41 units one step is 1/41 of the slider, which a float cannot hold exactly, while slider
// values are cut down to whole units. The counts checked here would show a unit lost in that
// rounding.
TEST_F(MarketplaceTest, OneUnitPerTapWithinTheCountAndTheButtonsFollow) {
    Add("Stone", 41);
    Open();
    MarketplaceItemSellUIElement* row = Row("Stone");
    EXPECT_FALSE(row->countDecreaseButton->GetGameObject().IsActiveSelf()) << "nothing chosen";
    row->OnClickCountIncreaseButton();
    EXPECT_EQ(row->SellingCount(), 1);
    row->OnClickCountIncreaseButton();
    row->OnClickCountDecreaseButton();
    EXPECT_EQ(row->SellingCount(), 1);
    EXPECT_EQ(row->sellingCountText->text, "1x for");
    EXPECT_TRUE(IsSellShown());
    // A long press takes everything at once, from 1 to 41. At the full count the increase button
    // hides, and a further tap must change nothing.
    row->OnLongPressCountIncreaseButton();
    EXPECT_EQ(row->SellingCount(), 41);
    EXPECT_FALSE(row->CountIncreaseButtonObject()->IsActiveSelf()) << "the whole count is chosen";
    row->OnClickCountIncreaseButton();
    EXPECT_EQ(row->SellingCount(), 41) << "never more than is held";
    // 41 units at 3 coins, with the market's multiplier left at its default.
    EXPECT_EQ(ui->CurrentTotalSellingPrice(), 123);
}

TEST_F(MarketplaceTest, SellingPaysCoinsPerUnitIntoTheCurrencyItem) {
    Add("Currency", 7);
    Add("Stone", 10);
    Add("Wood", 4);
    // Set before opening, so the rows are priced with it.
    market->priceMultiplier = 2;
    Open();
    Choose("Stone", 4);
    Choose("Wood", 3);
    // Stone brings 4 x 3 x 2 = 24 and wood 3 x 1 x 2 = 6. The 30 coins on top of the 7 held give
    // the 37 looked for in the saved record.
    EXPECT_EQ(ui->CurrentTotalSellingPrice(), 4 * 3 * 2 + 3 * 1 * 2);
    ui->SellButton()->Press();

    EXPECT_EQ(Held("Currency"), 7 + 30);
    EXPECT_EQ(Inv().GetAllInventoryItemsByDataID("Currency").size(), 1u)
        << "paid into the one coin entry";
    EXPECT_EQ(Held("Stone"), 6);
    EXPECT_EQ(Held("Wood"), 1);
    EXPECT_EQ(Row("Stone")->SellingCount(), 0) << "the amounts return to 0";
    EXPECT_FALSE(IsSellShown());
    EXPECT_NE(Inv().SavedInventoryJSON().find("\"Count\":37"), std::string::npos)
        << "the coins are in the saved record: " << Inv().SavedInventoryJSON();
}

// Follows one row through stock changes: 5 chosen drops to 3 when 2 units leave, stays 3 when 4
// arrive, and the long press then takes all 7 for 21 coins.
TEST_F(MarketplaceTest, SellingStopsWhenTheItemsRunOut) {
    Add("Stone", 5);
    Open();
    Choose("Stone", 5);
    // Units leave while the screen is open: the amount follows the count down.
    Inv().RemoveItemFromInventoryByDataID("Stone", 2);
    EXPECT_EQ(Row("Stone")->SellingCount(), 3);
    // Units arriving do not change what was chosen.
    Add("Stone", 4);
    EXPECT_EQ(Row("Stone")->SellingCount(), 3);
    Row("Stone")->OnLongPressCountIncreaseButton();
    ui->SellButton()->Press();

    EXPECT_EQ(Held("Stone"), 0);
    EXPECT_EQ(Held("Currency"), 7 * 3);
    EXPECT_FALSE(Row("Stone")->GetGameObject().IsActiveSelf()) << "an empty line hides";
    EXPECT_TRUE(IsNoticeShown());
    // Calls the handler directly, past the button itself, so the sale has to cope with nothing
    // being chosen.
    ui->OnClickSellButton();
    EXPECT_EQ(Held("Currency"), 21) << "a second press has nothing to sell and pays nothing";

    ui->HidePopUp();
    Open();
    EXPECT_TRUE(ui->UIElements().empty()) << "the sold-out line is gone at the next opening";
}

// The row still believes in 6 units when the sale starts, so payment must follow what was really
// removed and not the amount shown.
TEST_F(MarketplaceTest, AnEntryLoweredWithoutNoticeSellsOnlyWhatItHolds) {
    Add("Stone", 6);
    Open();
    Row("Stone")->OnLongPressCountIncreaseButton();
    // Stone is the sole item added, so the front entry is the stone.
    Inv().Items().front()->Count = 2;  // changed by a caller that did not notify
    ui->OnClickSellButton();
    EXPECT_EQ(Held("Stone"), 0);
    EXPECT_EQ(Held("Currency"), 2 * 3) << "paid for the two units taken, not the six chosen";
}

// An unknown kind still takes a place in the element list, which is why two rows are expected, but
// its row stays hidden and unbound. The sale must pass over it and still sell the stone beside it.
TEST_F(MarketplaceTest, UnboundRowsAreSkipped) {
    Add("Ghost", 3);  // a kind the catalogue does not know
    Add("Stone", 2);
    Open();
    ASSERT_EQ(ui->UIElements().size(), 2u);
    MarketplaceItemSellUIElement* ghost = ui->UIElements()[0];
    EXPECT_FALSE(ghost->IsBound());
    EXPECT_FALSE(ghost->GetGameObject().IsActiveSelf()) << "hidden";
    ghost->OnLongPressCountIncreaseButton();
    EXPECT_EQ(ghost->SellingCount(), 0) << "an unbound row chooses nothing";
    EXPECT_TRUE(engine::Log::Contains("'Ghost'", engine::LogLevel::Error))
        << "the line names the kind";

    // Opening has already logged an error for the unknown kind; clearing it makes the zero count
    // at the end cover the sale alone.
    engine::Log::ClearCapture();
    Choose("Stone", 2);
    ui->SellButton()->Press();
    EXPECT_EQ(Held("Stone"), 0);
    EXPECT_EQ(Held("Ghost"), 3) << "nothing taken from a kind that has no line";
    EXPECT_EQ(Held("Currency"), 6);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u) << "no removal from a missing entry";
}

// Wood is used up while the screen is shut, so its row must be gone at the next opening. The stone
// row is compared by pointer, which proves it was reused and not made again with a fresh amount.
TEST_F(MarketplaceTest, ReopeningKeepsRowsOfEntriesStillHeldWithTheirAmountsReset) {
    Add("Stone", 4);
    Add("Wood", 4);
    Open();
    MarketplaceItemSellUIElement* stone = Row("Stone");
    Choose("Stone", 2);
    ui->HidePopUp();
    Inv().RemoveItemFromInventoryByDataID("Wood", 4);
    Open();
    EXPECT_EQ(Row("Stone"), stone) << "the same row";
    EXPECT_EQ(stone->SellingCount(), 0);
    EXPECT_EQ(ui->UIElements().size(), 1u);
}

// The chain of one marketplace quest: stone topped up to 6 at its start, the
// pointing hand on the screen.
class MarketplaceQuestTest : public MarketplaceTest {
protected:
    void StartChain(int heldStone) {
        Add("Stone", heldStone);
        engine::GameObject* chain = rt.CreateObject("Quests");
        // Kept inactive until both quests and the manager have their fields, so the manager wakes
        // to a complete chain. The quest created first is the first to run.
        chain->SetActive(false);
        quest = rt.CreateObject("Sell Stone", &chain->GetTransform())
                    ->AddComponent<QSpendItemsAtMarketPlace>();
        quest->itemData = Inv().GetItemDataByID("Stone");
        // The 6 is the count to reach, not an amount to add: with 2 held the quest adds 4, and
        // with 9 held it adds none.
        quest->setTheseItemCountsAtQuestStart = {InventoryItem("Stone", 0, 6)};
        quest->tutorialHand = MakeRect(rt, "Hand", &ui->GetGameObject());
        quest->TargetValue = 1;
        next =
            rt.CreateObject("Collect Wood", &chain->GetTransform())->AddComponent<QCollectItem>();
        next->itemData = Inv().GetItemDataByID("Wood");
        next->TargetValue = 10;
        chain->AddComponent<QuestsManager>();
        chain->SetActive(true);
        // Waits at most 40 frames, 0.8 s, so a manager that never gets ready fails the assert
        // below instead of hanging the test.
        for (int i = 0; i < 40 && !QuestsManager::Instance()->IsReady(); ++i) rt.Frame(kFrame);
        ASSERT_TRUE(QuestsManager::Instance()->IsReady());
        Run(10);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) rt.Frame(kFrame);
    }
    bool IsCompleted() const { return QuestsManager::Instance()->IsCurrentQuestCompleted(); }
    // The hand must be showing as well as standing exactly at the target's position; a hidden hand
    // left there does not count.
    bool IsHandOn(const engine::GameObject& target) const {
        const engine::GameObject* hand = quest->tutorialHand.Get();
        return hand->IsActiveSelf() &&
               hand->GetTransform().Position() == target.GetTransform().Position();
    }

    QSpendItemsAtMarketPlace* quest = nullptr;
    QCollectItem* next = nullptr;
};

// Walks through the quest in order: the hand points at the increase button until the whole line is
// chosen, moves to the sell button, and disappears once the sale completes the quest. Frames run
// after each step because the quest reacts in its update and not inside the click.
TEST_F(MarketplaceQuestTest, CompletesOnceTheItemsLineIsSoldOut) {
    StartChain(2);
    EXPECT_EQ(Held("Stone"), 6) << "topped up to the listed count";
    EXPECT_FALSE(ui->CloseButton()->GetGameObject().IsActiveSelf())
        << "the screen cannot be closed";
    EXPECT_FALSE(quest->tutorialHand->IsActiveSelf()) << "no hand while the screen is shut";

    Open();
    MarketplaceItemSellUIElement* row = Row("Stone");
    Run(2);
    EXPECT_TRUE(IsHandOn(*row->CountIncreaseButtonObject()));
    EXPECT_FALSE(ui->SellButton()->interactable);
    // Five of the six leave the increase button showing, so the sell button stays locked and a
    // press is refused without touching the stone.
    Choose("Stone", 5);
    Run(2);
    EXPECT_FALSE(ui->SellButton()->interactable) << "unusable while the increase button shows";
    EXPECT_FALSE(ui->SellButton()->Press());
    EXPECT_EQ(Held("Stone"), 6);
    Choose("Stone", 1);
    Run(2);
    EXPECT_TRUE(ui->SellButton()->interactable);
    EXPECT_TRUE(IsHandOn(ui->SellButton()->GetGameObject()));
    EXPECT_FALSE(IsCompleted());

    EXPECT_TRUE(ui->SellButton()->Press());
    Run(2);
    EXPECT_TRUE(IsCompleted());
    // Six stones at 3 coins each.
    EXPECT_EQ(Held("Currency"), 18);
    EXPECT_FALSE(quest->tutorialHand->IsActiveSelf());
}

TEST_F(MarketplaceQuestTest, HoldingMoreThanTheListedCountKeepsItAll) {
    StartChain(9);
    EXPECT_EQ(Held("Stone"), 9) << "only a shortfall is added";
    Open();
    // Eight is above the listed 6 but one short of the 9 held. The lock therefore has to go by the
    // whole line and not by the listed count.
    Choose("Stone", 8);
    Run(2);
    EXPECT_FALSE(IsCompleted());
    EXPECT_FALSE(ui->SellButton()->interactable) << "the whole line must be chosen";
}

TEST_F(MarketplaceQuestTest, TheNextQuestWaitsWhileTheSellScreenShows) {
    // Wood is held from the start, so the next quest must show a progression of 3 as soon as it is
    // set up; a 0 means it is still waiting.
    Add("Wood", 3);
    StartChain(0);
    Open();
    Row("Stone")->OnLongPressCountIncreaseButton();
    Run(2);
    ui->SellButton()->Press();
    // 100 frames are 2 s. The sell screen is still open at the end of them, which is what holds
    // the next quest back.
    Run(100);  // past the completed quest's wait
    EXPECT_TRUE(ui->CloseButton()->GetGameObject().IsActiveSelf())
        << "the quest's end gives the close button back";
    EXPECT_TRUE(ui->SellButton()->interactable);
    EXPECT_EQ(QuestsManager::Instance()->CurrentProgression(), 0)
        << "the next quest is not set up yet";
    ui->CloseButton()->Press();
    Run(50);
    EXPECT_EQ(QuestsManager::Instance()->CurrentQuest(), next);
    EXPECT_EQ(QuestsManager::Instance()->CurrentProgression(), 3)
        << "set up once the screen closed";
}
