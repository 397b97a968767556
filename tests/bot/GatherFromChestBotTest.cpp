/*
 * Loads the real game scene and asks the item gatherer where it would go for swords, armour, stone
 * and coins. The hero never walks: each test changes the world itself, by opening a chest or
 * placing a coin, then reads the kind, point and text of the next action. The checks lean on chest
 * names and contents in the loaded scene, so a change to that content can fail them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bot/BotAction.h"
#include "bot/GatherItemStrategy.h"
#include "bot/PathSteering.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/ContentSceneLoader.h"
#include "game/building/ProductThrow.h"
#include "game/collectables/Collectable.h"
#include "game/interactable/InteractableChest.h"
#include "game/inventory/InventoryManager.h"
#include "game/managers/DataManager.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"
#include "game/quests/QuestsManager.h"
#include "tests/support/ShippedContentRoot.h"

namespace {

// Tidehold with the chain idle: its gear chests by the road stand shut.
class GatherFromChestBotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The loader, level index and chain switch are all set before the load, so the scene
        // starts with them in force.
        rt.SetSceneLoader(
            std::make_unique<engine::ContentSceneLoader>(engine::Resources::ContentRoot()));
        game::DataManager::SetCurrentLevelIndex(1);
        game::QuestsManager::SetIsChainSwitchedOff(true);
        ASSERT_TRUE(rt.LoadScene("Game Scene"));
        Run(0.1f);
        hero = game::GameManager::Instance()->Player.Get();
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests use
        // the hero without checking it again.
        ASSERT_NE(hero, nullptr);
    }

    // The frame count is cut to a whole number: 1.5 seconds gives 90 frames, and anything under a
    // sixtieth gives none.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) rt.Frame(1.0f / 60);
    }

    // Passing true takes in inactive chests as well, which the hoard needs, being looked up before
    // its isle is switched on. The first chest of that name wins; null means there is none, so
    // callers assert on it.
    game::InteractableChest* Chest(const std::string& name) {
        for (game::InteractableChest* chest : rt.FindObjectsOfType<game::InteractableChest>(true))
            if (chest->GetGameObject().Name() == name) return chest;
        return nullptr;
    }

    bot::BotView View() const {
        bot::BotView view;
        view.heroPosition = hero->GetTransform().Position();
        view.deltaSeconds = 1.0f / 60;
        return view;
    }

    // Declared ahead of the runtime so that it is built first and destroyed last.
    testsupport::ShippedContentRoot content;
    engine::Runtime rt;
    game::Player* hero = nullptr;
};

TEST_F(GatherFromChestBotTest, AChestIsFoundByTheKindItCertainlyHoldsWhileItIsShut) {
    game::InteractableChest* swords = Chest("Sword Chest");
    game::InteractableChest* armour = Chest("Armour Chest");
    ASSERT_NE(swords, nullptr);
    ASSERT_NE(armour, nullptr);
    const engine::Vector3 from = hero->GetTransform().Position();
    EXPECT_EQ(bot::GatherItemStrategy::NearestClosedChest("WoodenSword", from), swords);
    EXPECT_EQ(bot::GatherItemStrategy::NearestClosedChest("LeatherArmor", from), armour);
    // Null is the answer when no shut chest is sure to hold the item; the search does not fall
    // back on some other chest.
    EXPECT_EQ(bot::GatherItemStrategy::NearestClosedChest("Stone", from), nullptr);
    swords->Open(true);
    EXPECT_EQ(bot::GatherItemStrategy::NearestClosedChest("WoodenSword", from), nullptr)
        << "an opened chest holds nothing more";
    EXPECT_EQ(bot::GatherItemStrategy::NearestClosedChest("LeatherArmor", from), armour);
}

// Swords grow on no tree: the gatherer walks into the sword chest, and once
// it is open walks over the swords it threw out.
TEST_F(GatherFromChestBotTest, ASwordIsTakenFromTheChestThatHoldsIt) {
    game::InteractableChest* chest = Chest("Sword Chest");
    ASSERT_NE(chest, nullptr);
    const engine::Vector3 at = chest->GetTransform().Position();
    bot::GatherItemStrategy gather("WoodenSword", 3);
    bot::BotAction action = gather.NextAction(View());
    ASSERT_EQ(action.kind, bot::BotAction::Kind::Walk) << action.what;
    EXPECT_LT(bot::PathSteering::FlatDistance(action.point, at), 0.01f);
    EXPECT_NE(action.what.find("Sword Chest"), std::string::npos) << action.what;

    chest->Open(true);
    // Ninety frames give the opened chest time to throw out its swords before the gatherer is
    // asked again.
    Run(1.5f);
    action = gather.NextAction(View());
    ASSERT_EQ(action.kind, bot::BotAction::Kind::Walk) << action.what;
    EXPECT_NE(action.what.find("picking up WoodenSword"), std::string::npos) << action.what;
    // The action carries a point, not the object it aims at, so the sword is found again by its
    // place. No frame runs in between, so nothing has moved since the action was given. Items
    // without data are skipped before their ID is read.
    bool isASword = false;
    for (const game::Collectable* c : rt.FindObjectsOfType<game::Collectable>())
        if (c->itemData && c->itemData->ID == "WoodenSword" &&
            bot::PathSteering::FlatDistance(c->GetTransform().Position(), action.point) < 0.01f)
            isASword = true;
    EXPECT_TRUE(isASword) << "the walk ends on a thrown sword";
}

// A coin lying on a ledge above the hero is out of reach: standing under it
// a few seconds, the gatherer leaves it and goes for the far isle's hoard, a
// chest that certainly holds coins.
TEST_F(GatherFromChestBotTest, ACoinOutOfReachAboveIsLeftForAChestThatHoldsCoins) {
    // The far isle, bought: its hoard stands shut.
    game::InteractableChest* hoard = Chest("Raiders' Hoard");
    ASSERT_NE(hoard, nullptr);
    // An object is live only when all its ancestors are, so the whole chain up to the root is
    // switched on, not just the chest.
    for (engine::Transform* t = &hoard->GetTransform(); t; t = t->Parent())
        t->GetGameObject().SetActive(true);
    game::InventoryManager* inventory = game::InventoryManager::Instance();
    ASSERT_NE(inventory, nullptr);
    game::ItemData* coin = inventory->GetItemDataByID(game::InventoryManager::CurrencyDataID);
    ASSERT_NE(coin, nullptr);
    game::Collectable* ledge = game::ProductThrow::TakeFromPool(coin, "the test");
    ASSERT_NE(ledge, nullptr);
    // Straight above the hero, so the flat distance is zero while the coin stays 3 units out of
    // reach.
    ledge->GetTransform().SetPosition(hero->GetTransform().Position() + engine::Vector3(0, 3, 0));
    ledge->SetAsReadyToCollect(0);
    // A goal of 1000 that the single coin on the ledge cannot meet by itself.
    bot::GatherItemStrategy gather(game::InventoryManager::CurrencyDataID, 1000);
    bot::BotAction action = gather.NextAction(View());
    ASSERT_EQ(action.kind, bot::BotAction::Kind::Walk) << action.what;
    EXPECT_NE(action.what.find("picking up Currency"), std::string::npos) << action.what;
    std::string seen;
    // Up to 240 views of a sixtieth of a second, 4 seconds in all. The runtime stands still
    // meanwhile, so the coin stays on its ledge and only the gatherer's own patience can change
    // the answer. Each new action text is kept in seen, which a failure then prints.
    for (int i = 0; i < 240 && action.what.find("Hoard") == std::string::npos; ++i) {
        action = gather.NextAction(View());
        if (seen.find(action.what) == std::string::npos) seen += action.what + " | ";
    }
    SCOPED_TRACE(seen);
    EXPECT_EQ(action.kind, bot::BotAction::Kind::Walk) << action.what;
    EXPECT_NE(action.what.find("Raiders' Hoard"), std::string::npos) << action.what;
}

}  // namespace
