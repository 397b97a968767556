/*
 * Lets the bot carry out an upgrade-buying quest by taps, once with money and once with the free
 * button. SetUp makes the managers and inventory, then a hero with one upgrade option, then the
 * panel. Install hands the bot a single quest target; RunUntilBoughtAndClosed steps frames until
 * the option has a level and the panel has been opened and shut. The tests judge the outcome by
 * the option's level and the currency left.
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
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasEventSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/physics/SphereCollider.h"
#include "game/damageables/HealthController.h"
#include "game/inventory/InventoryManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/LevelManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/player_upgrades/PlayerUpgradeOptionData.h"
#include "game/player_upgrades/PlayerUpgradesManager.h"
#include "game/player_upgrades/PlayerUpgradesUIElement.h"
#include "game/player_upgrades/PlayerUpgradesUIManager.h"
#include "game/quests/QBuyPlayerUpgrade.h"
#include "game/utility/incremental_value/IncrementalIntegerData.h"
#include "tests/bot/OneQuest.h"
#include "tests/support/ShippedContentRoot.h"

using engine::Vector2;

namespace {

constexpr float kFrame = 0.02f;

using testsupport::OneQuest;

// The hero with one levelled upgrade, the inventory, and the upgrades panel
// on a 1080 x 1920 canvas: the open button at the right, the pop-up with its
// row (buy and free-upgrade buttons) and the close button.
class BuyPlayerUpgradeBotTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearCapture();
        engine::Canvas::SetScreenSize({1080, 1920});
        // The first level costs 15 and the next 30, so the 20 put in the inventory by the first
        // test pay for one level and not two.
        price.valuesByLevel = {15, 30};
        option.ID = "BotVigour";
        option.IsHaveUpgradeLevel = true;
        option.UpgradePriceData = &price;
        engine::GameObject* gm = rt.CreateObject("Game Manager");
        gm->SetActive(false);
        rt.CreateObject("Level Manager", &gm->GetTransform())->AddComponent<game::LevelManager>();
        gm->AddComponent<game::GameManager>();
        gm->SetActive(true);
        inventory = rt.CreateObject("Inventory")->AddComponent<game::InventoryManager>();
        engine::GameObject* hero = rt.CreateObject("Hero");
        // The hero is assembled while inactive, so that its components and the upgrade list are
        // set before it comes up.
        hero->SetActive(false);
        hero->AddComponent<engine::SphereCollider>();
        hero->AddComponent<game::HealthController>();
        // The game manager made above must already answer Instance(), so this can't move before
        // it.
        game::GameManager::Instance()->Player = hero->AddComponent<game::Player>();
        hero->AddComponent<game::PlayerMovement>();
        rt.CreateObject("Upgrades", &hero->GetTransform())
            ->AddComponent<game::PlayerUpgradesManager>()
            ->upgradeOptionDatas = {&option};
        hero->SetActive(true);
        MakePanel();
        engine::CanvasEventSystem::Current();
        rt.Frame(kFrame);
    }

    // Coordinates are relative to the parent's lower left corner, because anchors and pivot are at
    // zero. The buy button thus begins on the screen at {820, 550}: {100, 40} of the pop-up, {20,
    // 500} of the row and {700, 10} of its own. A null parent makes a root object.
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

    void MakePanel() {
        engine::GameObject* canvas = rt.CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* holder = Panel(canvas, "Player Upgrades", {0, 0}, {1080, 1920}, false);
        holder->SetActive(false);
        panel = holder->AddComponent<game::PlayerUpgradesUIManager>();
        engine::GameObject* open = Panel(holder, game::PlayerUpgradesUIManager::kOpenButtonName,
                                         {900, 1200}, {1040, 1340}, true);
        open->AddComponent<engine::Button>();
        panel->openButtonObject = open;
        engine::GameObject* popup = Panel(holder, "Pop-Up", {100, 40}, {1040, 900}, true);
        panel->canvasGroup = popup->AddComponent<engine::CanvasGroup>();
        popup->SetActive(false);
        engine::GameObject* close = Panel(popup, game::PlayerUpgradesUIManager::kCloseButtonName,
                                          {860, 740}, {920, 800}, true);
        close->AddComponent<engine::Button>();
        panel->closeButton = close;
        engine::GameObject* rows = Panel(popup, "Rows", {0, 0}, {940, 700}, false);
        panel->uiElementsListParent = &rows->GetTransform();
        engine::GameObject* templ = Panel(rows, "Row", {20, 500}, {900, 600}, false);
        auto* row = templ->AddComponent<game::PlayerUpgradesUIElement>();
        // The buy button spans x 700 to 860 in the row and the free one 500 to 660, so a tap on
        // one can't hit the other.
        engine::GameObject* buy = Panel(templ, "Buy", {700, 10}, {860, 90}, true);
        row->upgradeButtonCanvasGroup = buy->AddComponent<engine::CanvasGroup>();
        row->upgradeButton = buy->AddComponent<engine::Button>();
        engine::GameObject* free = Panel(templ, "Free", {500, 10}, {660, 90}, true);
        free->AddComponent<engine::Button>();
        row->freeUpgradeButtonObject = free;
        panel->uiElementPrefab = row;
        holder->SetActive(true);
    }

    // No frame runs in here, so a test can still change the game's state before the bot acts.
    bot::PlayBot& Install() {
        auto* quest = rt.CreateObject("Buy")->AddComponent<game::QBuyPlayerUpgrade>();
        bot::QuestTarget target;
        target.questNo = 0;
        target.typeName = "QBuyPlayerUpgrade";
        target.quest = quest;
        return bot::PlayBot::Install(rt, std::make_unique<OneQuest>(target));
    }

    // Frames until the level rose and the panel closed again; whether it was open meanwhile.
    bool RunUntilBoughtAndClosed() {
        bool wasOpen = false;
        // After 500 frames, 10 s, the loop gives up, and the result can then be true with nothing
        // bought, which is why the tests check the level as well.
        for (int i = 0; i < 500 && !(wasOpen && !panel->IsShowing() && option.Level() > 0); ++i) {
            rt.Frame(kFrame);
            wasOpen = wasOpen || panel->IsShowing();
        }
        return wasOpen;
    }

    // Declared before the runtime, so it is set up first and outlives it.
    testsupport::ShippedContentRoot content;
    engine::Runtime rt;
    game::IncrementalIntegerData price;
    game::PlayerUpgradeOptionData option;
    game::InventoryManager* inventory = nullptr;
    game::PlayerUpgradesUIManager* panel = nullptr;
};

TEST_F(BuyPlayerUpgradeBotTest, TheBotOpensThePanelByATapBuysALevelAndClosesIt) {
    inventory->AddItemToInventory(*inventory->CurrencyItemData(), 20, false);
    bot::PlayBot& playBot = Install();
    EXPECT_TRUE(RunUntilBoughtAndClosed()) << playBot.What();
    EXPECT_EQ(option.Level(), 1) << playBot.What();
    // 20 - 15 = 5: one level was paid for, once.
    EXPECT_EQ(inventory->GetTotalCountByDataID(game::InventoryManager::CurrencyDataID), 5);
    EXPECT_FALSE(panel->IsShowing());
}

TEST_F(BuyPlayerUpgradeBotTest, TheBotTakesTheTutorialsFreeUpgradeWithoutMoney) {
    bot::PlayBot& playBot = Install();
    // The bot has to open the panel even with an empty inventory; the wait ends after 100 frames,
    // 2 s, at the latest.
    for (int i = 0; i < 100 && !panel->IsShowing(); ++i) rt.Frame(kFrame);
    ASSERT_TRUE(panel->IsShowing()) << playBot.What();
    panel->UIElements().front()->ShowFreeUpgradeButton();  // as the quest does
    // The helper's wasOpen starts false, so it has to see the already open panel for at least one
    // more frame.
    EXPECT_TRUE(RunUntilBoughtAndClosed()) << playBot.What();
    EXPECT_EQ(option.Level(), 1) << playBot.What();
    // The count is still 0, so the level came through the free button rather than a purchase.
    EXPECT_EQ(inventory->GetTotalCountByDataID(game::InventoryManager::CurrencyDataID), 0);
}

}  // namespace
