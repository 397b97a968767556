#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Preferences.h"
#include "engine/data/Resources.h"
#include "game/damageables/HealthController.h"
#include "game/inventory/InventoryManager.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"
#include "game/quests/Quest.h"
#include "game/quests/QuestsManager.h"

using namespace game;

namespace {

const std::filesystem::path kItems =
    std::filesystem::path(TIDEHOLD_SOURCE_DIR) / "tests/game/fixture/inventory";

// A level in play: the game manager, an inventory holding coins and wood, a
// two-quest chain whose second quest ends the tutorial, saved at the given
// position, and a hero with health.
struct DeathScene {
    explicit DeathScene(int savedQuestNo) {
        engine::Log::ClearCapture();
        engine::Resources::SetContentRoot(kItems);
        engine::Preferences::Current().SetInt(QuestsManager::LastSavedQuestNoKey, savedQuestNo);
        gm = rt.CreateObject("Game Manager")->AddComponent<GameManager>();

        engine::GameObject* inventoryObject = rt.CreateObject("Inventory");
        inventoryObject->SetActive(false);
        inventory = inventoryObject->AddComponent<InventoryManager>();
        inventory->startingInventory = {{"Currency", 1, 40}, {"Wood", 2, 6}};
        inventoryObject->SetActive(true);

        engine::GameObject* chain = rt.CreateObject("Quests Manager");
        chain->SetActive(false);
        std::vector<Quest*> quests;
        for (const char* name : {"Quest 0", "Quest 1"})
            quests.push_back(rt.CreateObject(name, &chain->GetTransform())->AddComponent<Quest>());
        manager = chain->AddComponent<QuestsManager>();
        manager->tutorialEndQuest = quests.back();
        chain->SetActive(true);

        engine::GameObject* heroObject = rt.CreateObject("Hero");
        heroObject->SetActive(false);
        heroObject->AddComponent<HealthController>()->maxHealth = 10;
        hero = heroObject->AddComponent<Player>();
        heroObject->SetActive(true);
        gm->Player = hero;

        for (int i = 0; i < 10 && !manager->IsReady(); ++i) rt.Frame(0.02f);
        gm->LevelStart();
    }

    engine::Runtime rt;
    GameManager* gm = nullptr;
    InventoryManager* inventory = nullptr;
    QuestsManager* manager = nullptr;
    Player* hero = nullptr;
};

// A death after the tutorial empties the inventory but for the coins; during
// the tutorial it costs nothing. Either way the level ends as failed.
TEST(DeathPenaltyTest, ADeathAfterTheTutorialTakesAllButTheCoins) {
    struct Case {
        const char* name;
        int savedQuestNo;
        bool isTutorialCompleted;
        int woodLeft;
    };
    const Case cases[] = {{"during the tutorial", 1, false, 6}, {"after it", 2, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeathScene s(c.savedQuestNo);
        ASSERT_EQ(s.manager->IsTutorialCompleted(), c.isTutorialCompleted);
        ASSERT_EQ(s.gm->GetGameState(), GameState::Gameplay);
        s.hero->KillForcefully();
        EXPECT_FALSE(s.hero->IsAlive());
        EXPECT_EQ(s.gm->GetGameState(), GameState::Fail);
        EXPECT_EQ(s.inventory->GetTotalCountByDataID("Wood"), c.woodLeft);
        EXPECT_EQ(s.inventory->GetTotalCountByDataID("Currency"), 40);
    }
}

// A level given up while the hero lives (a quit to the menu) takes nothing.
TEST(DeathPenaltyTest, AFailedLevelWithTheHeroAliveTakesNothing) {
    DeathScene s(2);
    ASSERT_TRUE(s.manager->IsTutorialCompleted());
    s.gm->LevelFinish(false);
    EXPECT_EQ(s.gm->GetGameState(), GameState::Fail);
    EXPECT_EQ(s.inventory->GetTotalCountByDataID("Wood"), 6);
}

}  // namespace
