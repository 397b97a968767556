/*
 * Plays the second level from a chosen saved quest and checks when the invader ship appears and
 * what it does. The fixture writes the quest number into the preferences, loads the scene and
 * steps frames until the quest manager is ready. Each test launches twice: once at quest 0 to look
 * up the number of the first wave's quest in the loaded scene, then again at the quest it wants to
 * examine. Pointers from the first launch are replaced by those of the second.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/ContentSceneLoader.h"
#include "engine/data/Preferences.h"
#include "game/building/CenterTowerBuilding.h"
#include "game/controllers/LevelController.h"
#include "game/enemy_wave/Enemy.h"
#include "game/enemy_wave/invade/EnemyInvaderShip.h"
#include "game/managers/DataManager.h"
#include "game/quests/Quest.h"
#include "game/quests/QuestWorld.h"
#include "game/quests/QuestsManager.h"
#include "tests/support/ShippedContentRoot.h"

namespace game {
namespace {

// Tidehold with the chain saved at a quest, run until the chain has set it up.
class ShippedInvadersTest : public ::testing::Test {
protected:
    // Starts each test with an empty capture, so the error scan at the end of the landing test
    // sees only that test's own lines.
    void SetUp() override { engine::Log::ClearCapture(); }

    // The level index and both saved quest values must be written before the load, because the
    // chain picks them up while the scene starts. Returns null if the scene fails to load or the
    // manager is not ready within 120 frames, which is two seconds of game time.
    QuestsManager* LaunchAt(int questNo) {
        rt.SetSceneLoader(
            std::make_unique<engine::ContentSceneLoader>(engine::Resources::ContentRoot()));
        DataManager::SetCurrentLevelIndex(1);
        engine::Preferences::Current().SetInt(QuestsManager::LastSavedQuestNoKey, questNo);
        engine::Preferences::Current().SetInt(QuestsManager::LastSavedQuestProgressionKey, 0);
        if (!rt.LoadScene("Game Scene")) return nullptr;
        QuestsManager* manager = nullptr;
        for (int i = 0; i < 120 && !(manager && manager->IsReady()); ++i) {
            rt.Frame(1.0f / 60);
            // Fetched again after every frame, since the instance may not exist yet during the
            // first ones.
            manager = QuestsManager::Instance();
        }
        return manager && manager->IsReady() ? manager : nullptr;
    }

    // Steps the game until the condition holds or the time is up. The condition is tested before
    // each frame and once more after the last, so 5 seconds gives at most 300 frames and 301
    // tests. With a condition that is always false it simply lets that much time pass.
    bool RunUntil(float seconds, const std::function<bool()>& done) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            rt.Frame(1.0f / 60);
        }
        return done();
    }

    // Includes inactive ships, as the ship has to be found while it is still hidden. Null when the
    // scene has none.
    EnemyInvaderShip* Ship() {
        EnemyInvaderShip* found = nullptr;
        for (EnemyInvaderShip* ship : rt.FindObjectsOfType<EnemyInvaderShip>(true)) found = ship;
        return found;
    }

    // Looks at the whole hierarchy, so a ship under a switched-off parent counts as hidden. A null
    // ship does too.
    static bool IsShown(const EnemyInvaderShip* ship) {
        return ship && ship->GetGameObject().IsActiveInHierarchy();
    }

    // The quest whose completion ends the tutorial: the level's first wave.
    static int FirstWaveQuestNo(QuestsManager& quests) {
        for (const auto& ref : quests.Quests())
            if (const Quest* quest = ref.Get();
                quest &&
                quest->GetGameObject().Name().find("Survive the first wave") != std::string::npos)
                return quest->QuestNo();
        // The callers demand a number above 0, so a missing quest stops the test before the second
        // launch.
        return -1;
    }

    // Declared before the runtime so that it is created first and destroyed last.
    testsupport::ShippedContentRoot content;
    engine::Runtime rt;
};

// During the tutorial the ship is not there; the moment the first wave's
// quest completes it shows, sails in to the main island and lands a party
// that marches on the centre tower.
TEST_F(ShippedInvadersTest, HiddenDuringTheTutorialThenSailsInAndLandsAParty) {
    QuestsManager* quests = LaunchAt(0);
    ASSERT_NE(quests, nullptr);
    const int firstWave = FirstWaveQuestNo(*quests);
    ASSERT_GT(firstWave, 0);
    quests = LaunchAt(firstWave);
    ASSERT_NE(quests, nullptr);
    ASSERT_FALSE(quests->IsTutorialCompleted());
    // Two seconds of play give the ship time to appear wrongly before it is checked to be hidden.
    RunUntil(2, [] { return false; });
    EnemyInvaderShip* ship = Ship();
    ASSERT_NE(ship, nullptr) << "Tidehold places an invader ship";
    EXPECT_FALSE(IsShown(ship)) << "hidden while the tutorial runs";

    Quest* current = quests->CurrentQuest();
    ASSERT_NE(current, nullptr);
    ASSERT_EQ(current->QuestNo(), firstWave);
    // Finishes the quest directly instead of fighting the wave; the chain then needs some frames
    // to react, hence the timed waits that follow.
    QuestWorld::Complete(*current);
    ASSERT_TRUE(RunUntil(5, [&] { return quests->IsTutorialCompleted(); }));
    ASSERT_TRUE(RunUntil(1, [&] { return IsShown(ship); })) << "shown once the tutorial is over";
    ASSERT_TRUE(RunUntil(60, [&] { return ship->IsReachedAnIsland(); })) << "the ship comes ashore";
    ASSERT_TRUE(RunUntil(5, [&] { return ship->LandedEnemyCount() >= 2; }));
    LevelController* level = LevelController::Current();
    ASSERT_TRUE(level && level->GetCenterTowerBuilding());
    const Damageable* tower = level->GetCenterTowerBuilding()->GetDamageable();
    EXPECT_EQ(ship->InitialTarget(), tower) << "the party marches on the centre tower";
    // The shore it landed on is the main island's, by the town.
    const engine::Vector3 towerAt = tower->GetTransform().Position();
    // The distance from the landing point to the tower tells the main island's shore from that of
    // an island further off.
    EXPECT_LT(glm::distance(ship->IslandHitPos(), towerAt), 20.0f);
    for (const auto& line : engine::Log::Captured())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// A launch after the tutorial shows the ship at once.
TEST_F(ShippedInvadersTest, ShownAtOnceWhenLaunchedAfterTheTutorial) {
    QuestsManager* quests = LaunchAt(0);
    ASSERT_NE(quests, nullptr);
    const int firstWave = FirstWaveQuestNo(*quests);
    ASSERT_GT(firstWave, 0);
    // Saving one quest past the first wave makes the chain treat the tutorial as over. If the wave
    // were quest 7, this would launch at 8.
    quests = LaunchAt(firstWave + 1);
    ASSERT_NE(quests, nullptr);
    ASSERT_TRUE(quests->IsTutorialCompleted());
    RunUntil(2, [] { return false; });
    EXPECT_TRUE(IsShown(Ship()));
}

}  // namespace
}  // namespace game
