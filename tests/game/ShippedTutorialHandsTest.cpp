#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/ContentSceneLoader.h"
#include "engine/data/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/managers/DataManager.h"
#include "game/quests/QBuyPlayerUpgrade.h"
#include "game/quests/QSpendItemsAtMarketPlace.h"
#include "game/quests/QuestTutorialHands.h"
#include "game/quests/QuestsManager.h"
#include "tests/support/ScreenBox.h"
#include "tests/support/ShippedContentRoot.h"

namespace game {
namespace {

using testsupport::BoxOf;
using testsupport::ScreenBox;

const engine::GameObject* Named(engine::Runtime& rt, const std::string& name) {
    for (const engine::RectTransform* r : rt.FindObjectsOfType<engine::RectTransform>(true))
        if (r->GetGameObject().Name() == name) return &r->GetGameObject();
    return nullptr;
}

// Tidehold launched on a save whose chain stands at its first quest of type
// T, run until the chain has set that quest up.
template <class T>
T* LaunchAtFirst(engine::Runtime& rt) {
    rt.SetSceneLoader(
        std::make_unique<engine::ContentSceneLoader>(engine::Resources::ContentRoot()));
    DataManager::SetCurrentLevelIndex(1);
    if (!rt.LoadScene("Game Scene")) return nullptr;
    rt.Frame(1.0f / 60);
    QuestsManager* manager = QuestsManager::Instance();
    if (!manager) return nullptr;
    int questNo = -1;
    for (std::size_t i = 0; i < manager->Quests().size() && questNo < 0; ++i)
        if (dynamic_cast<T*>(manager->Quests()[i].Get())) questNo = static_cast<int>(i);
    if (questNo < 0) return nullptr;
    engine::Preferences::Current().SetInt(QuestsManager::LastSavedQuestNoKey, questNo);
    if (!rt.LoadScene("Game Scene")) return nullptr;
    for (int i = 0; i < 120; ++i) {
        rt.Frame(1.0f / 60);
        manager = QuestsManager::Instance();
        if (manager && manager->IsReady() && manager->CurrentQuest()) break;
    }
    return manager ? dynamic_cast<T*>(manager->CurrentQuest()) : nullptr;
}

// The play screen carries a hand for every screen the chain teaches, and a
// level's quest, which cannot point into the play screen, borrows them:
// the upgrade step shows its hand right under the upgrades panel's open
// button, in the phone-portrait reference and in a landscape window.
TEST(ShippedTutorialHandsTest, TheUpgradeStepPointsAtTheUpgradesButton) {
    testsupport::ShippedContentRoot content;
    engine::Runtime rt;
    engine::Log::ClearCapture();
    QBuyPlayerUpgrade* quest = LaunchAtFirst<QBuyPlayerUpgrade>(rt);
    ASSERT_NE(quest, nullptr);
    const QuestTutorialHands* hands = QuestTutorialHands::Find();
    ASSERT_NE(hands, nullptr);
    for (const auto* hand : {&hands->inventoryOpenHand, &hands->inventoryDragHand,
                             &hands->equipHint, &hands->mergeHint, &hands->upgradesOpenHand,
                             &hands->upgradesBuyHand, &hands->marketplaceHand})
        EXPECT_NE(hand->Get(), nullptr);
    ASSERT_EQ(quest->tutorialHand_panelOpen.Get(), hands->upgradesOpenHand.Get());
    EXPECT_TRUE(quest->tutorialHand_panelOpen->IsActiveInHierarchy());
    EXPECT_FALSE(quest->tutorialHand_upgradeBuy->IsActiveInHierarchy());

    const engine::GameObject* button = Named(rt, "Player Upgrades Button");
    ASSERT_NE(button, nullptr);
    for (const engine::Vector2 size : {engine::Vector2(1080, 1920), engine::Vector2(1280, 720)}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(size.x)) + " x " +
                     std::to_string(static_cast<int>(size.y)));
        engine::Canvas::SetScreenSize(size);
        const ScreenBox b = BoxOf(button);
        const ScreenBox h = BoxOf(quest->tutorialHand_panelOpen.Get());
        EXPECT_NEAR(h.CentreX(), b.CentreX(), 2.0f);
        EXPECT_LE(h.top, b.bottom);
        EXPECT_GT(h.top, b.bottom - (b.top - b.bottom) * 0.5f) << "the hand sits close below";
        EXPECT_GE(h.left, 0);
        EXPECT_LE(h.right, size.x);
    }
    engine::Canvas::SetScreenSize({1080, 1920});
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

// The inventory's open hand sits under the inventory's open button in both
// orientations, as the upgrades hand does under its own.
TEST(ShippedTutorialHandsTest, TheInventoryHandSitsUnderTheInventoryButton) {
    testsupport::ShippedContentRoot content;
    engine::Runtime rt;
    rt.SetSceneLoader(
        std::make_unique<engine::ContentSceneLoader>(engine::Resources::ContentRoot()));
    DataManager::SetCurrentLevelIndex(1);
    ASSERT_TRUE(rt.LoadScene("Game Scene"));
    const QuestTutorialHands* hands = rt.FindObjectOfType<QuestTutorialHands>(true);
    ASSERT_NE(hands, nullptr);
    const engine::GameObject* button = Named(rt, "Inventory Button");
    ASSERT_NE(button, nullptr);
    for (const engine::Vector2 size : {engine::Vector2(1080, 1920), engine::Vector2(1280, 720)}) {
        engine::Canvas::SetScreenSize(size);
        const ScreenBox b = BoxOf(button);
        const ScreenBox h = BoxOf(hands->inventoryOpenHand.Get());
        EXPECT_NEAR(h.CentreX(), b.CentreX(), 2.0f);
        EXPECT_LE(h.top, b.bottom);
        EXPECT_GT(h.top, b.bottom - (b.top - b.bottom) * 0.5f);
    }
    engine::Canvas::SetScreenSize({1080, 1920});
}

// The marketplace step borrows the marketplace hand and keeps it hidden
// until the marketplace's screen is up.
TEST(ShippedTutorialHandsTest, TheMarketplaceStepBorrowsItsHand) {
    testsupport::ShippedContentRoot content;
    engine::Runtime rt;
    QSpendItemsAtMarketPlace* quest = LaunchAtFirst<QSpendItemsAtMarketPlace>(rt);
    ASSERT_NE(quest, nullptr);
    const QuestTutorialHands* hands = QuestTutorialHands::Find();
    ASSERT_NE(hands, nullptr);
    ASSERT_EQ(quest->tutorialHand.Get(), hands->marketplaceHand.Get());
    EXPECT_FALSE(quest->tutorialHand->IsActiveInHierarchy());
}

}  // namespace
}  // namespace game
