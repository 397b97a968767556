/*
 * Checks the on-screen counters of collected items against a real inventory, then an older coin
 * animation that credits currency. Most tests call Start, which builds the inventory, loads a
 * scene made in code and finds the overlay; they then change the inventory, ask the overlay for an
 * effect and step frames by hand until the counter has caught up. Time advances only through those
 * frames, so an expected moment is a sum of the steps before it. The last test needs neither
 * inventory nor overlay and builds a small runtime of its own for each case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CanvasFixture.h"
#include "CodeSceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/inventory/InventoryManager.h"
#include "game/managers/DataManager.h"
#include "game/ui/CollectedItemCurrencyUIElement.h"
#include "game/ui/UIFlyingCurrency.h"
#include "game/ui/UIOverlay.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

using testing_game::MakeRect;

// Step of 0.02 s, so 50 frames make one second of game time.
constexpr float kFrame = 0.02f;

// Lists the item IDs of a row's counters in child order, which lets a test check both membership
// and order with one comparison. Children without a counter component are skipped.
std::vector<std::string> CounterIds(const engine::Transform& row) {
    std::vector<std::string> ids;
    for (size_t i = 0; i < row.ChildCount(); ++i)
        if (auto* c = row.GetChild(i)->GetGameObject().GetComponent<CollectedItemCurrencyUIElement>())
            ids.push_back(c->Data()->ID);
    return ids;
}

// The scene loader is installed in SetUp, but inventory and overlay stay null until Start has run,
// so a test calls Start before CounterOf, Data or any overlay access.
class CollectedItemDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearCapture();
        engine::Resources::SetContentRoot(fs::path(TIDEHOLD_SOURCE_DIR) / "content");
        auto loader = std::make_unique<testing_game::CodeSceneLoader>();
        // The loader builds the scene from this function whenever it is loaded, so a reload gives
        // a fresh overlay with new counters.
        loader->scenes["Game Scene"] = [](engine::Scene& s) { testing_game::MakeCounterOverlay(s); };
        rt.SetSceneLoader(std::move(loader));
    }

    // The inventory (kept across loads) with a starting stock, then the play scene.
    void Start(std::vector<InventoryItem> starting) {
        engine::GameObject* object = rt.CreateObject("Inventory");
        // The object stays inactive while the component is added and filled, so that
        // startingInventory is in place before the manager becomes active.
        object->SetActive(false);
        inventory = object->AddComponent<InventoryManager>();
        inventory->startingInventory = std::move(starting);
        object->SetActive(true);
        ASSERT_TRUE(rt.LoadScene("Game Scene"));
        // One frame passes before the overlay is looked up, which gives the new scene its first
        // update.
        rt.Frame(kFrame);
        overlay = rt.FindObjectOfType<UIOverlay>();
        ASSERT_NE(overlay, nullptr);
    }
    void RunFor(float seconds) {
        // The small tolerance absorbs float rounding in the running sum: 0.4 s gives 20 frames and
        // not a 21st when t ends just below 0.4.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) rt.Frame(kFrame);
    }
    // Returns null when no counter shows the kind. The loop does not stop at the first match,
    // because a duplicate counter has to be noticed and reported.
    CollectedItemCurrencyUIElement* CounterOf(const std::string& id) {
        CollectedItemCurrencyUIElement* found = nullptr;
        for (const auto& ref : overlay->CollectedItemUIElements())
            if (ref && ref->Data()->ID == id) {
                EXPECT_EQ(found, nullptr) << "a second counter for " << id;
                found = ref.Get();
            }
        return found;
    }
    // The lookup result is dereferenced unchecked, so id must name an item that exists in the
    // loaded content.
    ItemData& Data(const std::string& id) { return *inventory->GetItemDataByID(id); }

    engine::Runtime rt;
    InventoryManager* inventory = nullptr;
    UIOverlay* overlay = nullptr;
};

TEST_F(CollectedItemDisplayTest, StartMakesOneCounterPerStackableEntryInTheRightRow) {
    // Each entry is the item ID, its unique index and its count. Of the four, the sword gets no
    // counter, Currency goes to its own row, and Wood and Stone share the other in inventory
    // order.
    Start({{"Wood", 1, 12}, {"IronSword", 2, 1}, {"Currency", 3, 1500}, {"Stone", 4, 3}});
    EXPECT_EQ(CounterIds(*overlay->currencyUIElementsParent), (std::vector<std::string>{"Currency"}));
    EXPECT_EQ(CounterIds(*overlay->collectedItemUIElementsParent), (std::vector<std::string>{"Wood", "Stone"}));
    EXPECT_EQ(CounterOf("Currency")->countText->text, "1.5K") << "the large-number format";
    EXPECT_EQ(CounterOf("Wood")->countText->text, "12");
    EXPECT_EQ(CounterOf("Wood")->iconImage->icon, "wood");
    EXPECT_FALSE(overlay->collectedItemUIElement->GetGameObject().IsActiveSelf()) << "the template stays hidden";

    overlay->HideCollectedItemUIElements();
    EXPECT_FALSE(overlay->collectedItemsGroup->IsActiveSelf());
    overlay->ShowCollectedItemUIElements();
    EXPECT_TRUE(overlay->collectedItemsGroup->IsActiveSelf());
}

// Passing false to AddItemToInventory holds back the shown number, while later tests pass true and
// see it change at once. Here 2 + 1 must read 2 until the icon lands, somewhere between 1.0 and
// 1.4 s.
TEST_F(CollectedItemDisplayTest, AnimatedGainChangesTheNumberWhenTheIconArrivesNotOnAdd) {
    Start({{"Wood", 1, 2}});
    CollectedItemCurrencyUIElement* counter = CounterOf("Wood");
    InventoryItemPtr wood = inventory->AddItemToInventory(Data("Wood"), 1, false);
    // The position is a Vector3 here; the next test uses the overload that takes a Vector2 on the
    // screen.
    overlay->ShowUIEffectForAnItemCollected(wood, Data("Wood"), engine::Vector3{1, 0, 2}, 1, 1);
    EXPECT_EQ(counter->FlyingIconCount(), 1);
    RunFor(1.0f);
    EXPECT_EQ(counter->countText->text, "2") << "the icon is still flying";
    RunFor(0.4f);
    EXPECT_EQ(counter->countText->text, "3");
    EXPECT_EQ(counter->FlyingIconCount(), 0);
    EXPECT_EQ(CounterOf("Wood"), counter) << "no second counter for the same kind";

    // Unstackable kinds have no counter and no icons.
    InventoryItemPtr sword = inventory->AddItemToInventory(Data("IronSword"), 1, false);
    overlay->ShowUIEffectForAnItemCollected(sword, Data("IronSword"), engine::Vector3{0, 0, 0}, 1, 1);
    EXPECT_EQ(CounterOf("IronSword"), nullptr);
}

// Five icons stand for 25 coins, so the number of icons is independent of the amount. The counter
// still reads 10 after 1.1 s and 35 after 1.5 s, with no icon left in flight.
TEST_F(CollectedItemDisplayTest, IconsFromTheScreenLandTogetherAndTheFirstOneShowsTheFullCount) {
    Start({{"Currency", 1, 10}});
    CollectedItemCurrencyUIElement* counter = CounterOf("Currency");
    InventoryItemPtr coins = inventory->AddItemToInventory(Data("Currency"), 25, false);
    overlay->ShowUIEffectForAnItemCollected(coins, Data("Currency"), engine::Vector2{540, 300}, 5);
    EXPECT_EQ(counter->FlyingIconCount(), 5);
    RunFor(1.1f);
    EXPECT_EQ(counter->ShownCount(), 10);
    RunFor(0.4f);
    EXPECT_EQ(counter->ShownCount(), 35);
    EXPECT_EQ(counter->FlyingIconCount(), 0);
    // The copies may outlive their landing by a moment, so a little more time passes before the
    // canvas is checked for leftover children.
    RunFor(0.2f);
    EXPECT_EQ(overlay->Canvas()->GetTransform().ChildCount(), 1u) << "landed copies are destroyed";
}

// Follows one Wood counter through removal and return. The pointer taken at the start must stay
// valid, because the counter is hidden at zero and not destroyed.
TEST_F(CollectedItemDisplayTest, RemovableKindHidesAtZeroAndComesBackOnTheSameCounter) {
    Start({{"Currency", 1, 0}, {"Wood", 2, 4}});
    CollectedItemCurrencyUIElement* coins = CounterOf("Currency");
    CollectedItemCurrencyUIElement* wood = CounterOf("Wood");
    EXPECT_TRUE(coins->GetGameObject().IsActiveSelf()) << "a kind that is never removed shows 0";
    EXPECT_EQ(coins->countText->text, "0");

    inventory->RemoveItemFromInventoryByDataID("Wood", 4);
    EXPECT_FALSE(wood->GetGameObject().IsActiveSelf());
    ASSERT_EQ(inventory->GetTheFirstUniqueInventoryItemByDataID("Wood"), nullptr) << "the entry left";

    InventoryItemPtr again = inventory->AddItemToInventory(Data("Wood"), 2, true);
    // The returned Wood is a new inventory entry, so this call has to tie the existing counter to
    // it; the checks below compare the entry pointer as well as the text.
    overlay->GetCollectedCurrencyUIElement(again, Data("Wood"));
    EXPECT_EQ(CounterOf("Wood"), wood) << "the kind keeps its counter";
    EXPECT_EQ(wood->Item(), again);
    EXPECT_TRUE(wood->GetGameObject().IsActiveSelf());
    EXPECT_EQ(wood->countText->text, "2");
    EXPECT_EQ(CounterIds(*overlay->collectedItemUIElementsParent), (std::vector<std::string>{"Wood"}));
    // 2 + 3 = 5 proves that the counter listens to the new entry and not just that it was
    // refreshed once.
    inventory->AddItemToInventory(Data("Wood"), 3, true);
    EXPECT_EQ(wood->countText->text, "5") << "it follows the new entry";
}

TEST_F(CollectedItemDisplayTest, FirstUnitOfANewKindGetsItsCounterInItsRow) {
    Start({{"Currency", 1, 5}});
    EXPECT_EQ(CounterOf("Stone"), nullptr);
    InventoryItemPtr stone = inventory->AddItemToInventory(Data("Stone"), 1, true);
    CollectedItemCurrencyUIElement* counter = overlay->GetCollectedCurrencyUIElement(stone, Data("Stone"));
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(CounterOf("Stone"), counter);
    EXPECT_EQ(CounterIds(*overlay->collectedItemUIElementsParent), (std::vector<std::string>{"Stone"}));
    EXPECT_EQ(counter->countText->text, "1");
}

// The inventory outlives the scene, so a counter that stayed subscribed would be called after its
// destruction. Listener counts are compared before and after the reload, since one old counter
// leaving and one new one joining must cancel out.
TEST_F(CollectedItemDisplayTest, CountersLetGoOfTheKeptInventoryWhenTheSceneGoes) {
    Start({{"Wood", 1, 4}});
    // Holding the entry pointer keeps the same entry at hand for the count after the reload.
    InventoryItemPtr wood = inventory->Items().front();
    const size_t entryListeners = wood->OnCountChanged.SubscriberCount();
    const size_t inventoryListeners = inventory->OnInventoryUpdated.SubscriberCount();
    EXPECT_GE(entryListeners, 1u);
    ASSERT_TRUE(rt.ReloadActiveScene());
    rt.Frame(kFrame);
    EXPECT_EQ(wood->OnCountChanged.SubscriberCount(), entryListeners) << "the old counter unsubscribed";
    EXPECT_EQ(inventory->OnInventoryUpdated.SubscriberCount(), inventoryListeners);
    inventory->AddItemToInventory(Data("Wood"), 1, true);  // must not reach a destroyed counter
    // The overlay found by Start went away with the old scene, so it is looked up again before
    // CounterOf uses it.
    overlay = rt.FindObjectOfType<UIOverlay>();
    EXPECT_EQ(CounterOf("Wood")->countText->text, "5");
}

// The color serves as the visible sign of the effect: it differs right after the call and must be
// back to normal within 0.6 s.
TEST_F(CollectedItemDisplayTest, MissingCurrencyShakesTheCurrencyCounterOnly) {
    Start({{"Currency", 1, 3}, {"Wood", 2, 1}});
    CollectedItemCurrencyUIElement* coins = CounterOf("Currency");
    const engine::Color normal = coins->countText->color;
    overlay->ShowCurrencyMissingInfo();
    EXPECT_NE(coins->countText->color, normal);
    EXPECT_EQ(CounterOf("Wood")->countText->color, normal);
    RunFor(0.6f);
    EXPECT_EQ(coins->countText->color, normal);
}

// --- The older flying currency ---------------------------------------------------

TEST_F(CollectedItemDisplayTest, FlyingCurrencySplitsTheIncreaseIntoCoins) {
    // With 23 and 5, 23 / 5 gives coins worth 4; five of them carry 20 and a sixth carries the
    // remaining 3. An increase below the maximum, 3 of 5, becomes single units, and a maximum of 0
    // sends the whole 7 in one coin.
    struct Case {
        int increase, maxCount;
        std::vector<int> coins;
    };
    const Case cases[] = {
        {23, 5, {4, 4, 4, 4, 4, 3}},
        {3, 5, {1, 1, 1}},
        {7, 0, {7}},
    };
    for (const Case& c : cases) {
        engine::Runtime runtime;
        // The balance is set before subscribing, so this starting value cannot show up among the
        // credited amounts.
        DataManager::SetCurrency(100);
        std::vector<int> credited;
        DataManager::OnCurrencyChanged().Subscribe([&](int delta) { credited.push_back(delta); });
        engine::GameObject* canvas = MakeRect(runtime.ActiveScene(), "Canvas", nullptr);
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* object = MakeRect(runtime.ActiveScene(), "Flying Currency", canvas);
        // Kept inactive until the coin template is assigned, so that the component becomes active
        // fully set up.
        object->SetActive(false);
        auto* flying = object->AddComponent<UIFlyingCurrency>();
        engine::GameObject* coin = MakeRect(runtime.ActiveScene(), "Coin", object);
        coin->AddComponent<engine::Image>()->icon = "coin";
        flying->flyingCurrency = coin->GetComponent<engine::RectTransform>();
        object->SetActive(true);

        flying->CurrencyCollected(c.increase, c.maxCount);
        runtime.Frame(kFrame);
        EXPECT_TRUE(credited.empty()) << "credited on arrival";
        // 150 frames are 3 s, long enough for the coins of each case to arrive.
        for (int i = 0; i < 150; ++i) runtime.Frame(kFrame);
        EXPECT_EQ(credited, c.coins) << c.increase << " in " << c.maxCount;
        EXPECT_EQ(DataManager::Currency(), 100 + c.increase);
        EXPECT_EQ(flying->FlyingCoinCount(), 0);
    }
}

}  // namespace
