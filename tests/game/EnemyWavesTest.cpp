/*
 * Covers enemy waves from the countdown to the paid prize, along with the centre tower, the wave
 * screens and the invader ships. Most tests build a WaveTown, start a wave, kill its enemies or
 * fell the tower, and then read the manager's state and the saved preferences. Progress lives in
 * those preferences: a test that needs a saved timer writes it before BuildManager, and destroying
 * and rebuilding the manager plays the part of leaving and starting the game again. PrizeTown adds
 * an inventory so that coins can be counted, and InvadedTown adds a sea, a hero and a hostile
 * ship.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "CommitRecordingStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Preferences.h"
#include "engine/data/Resources.h"
#include "engine/input/InputService.h"
#include "engine/world/navigation/Navigation.h"
#include "game/building/Building.h"
#include "game/damageables/HealthController.h"
#include "game/enemy_wave/EnemyWaveStatusUI.h"
#include "game/enemy_wave/EnemyWaveSuccessUI.h"
#include "game/enemy_wave/EnemyWaveTimerUI.h"
#include "game/enemy_wave/EnemyWavesUIManager.h"
#include "game/enemy_wave/invade/EnemyInvaderShip.h"
#include "game/inventory/InventoryManager.h"
#include "game/player/Player.h"
#include "game/ship/Ship.h"
#include "tests/support/WaveTown.h"

using namespace game;
using engine::Vector3;
using testing_game::WaveTown;

namespace {

// Item definitions used only by these tests, found from the source folder so that the working
// directory does not matter.
const std::filesystem::path kItems =
    std::filesystem::path(TIDEHOLD_SOURCE_DIR) / "tests/game/fixture/inventory";

// Looks for part of a line at any log level, so the tests do not depend on what surrounds the
// message.
bool LogHas(const std::string& part) {
    for (const auto& line : engine::Log::Captured())
        if (line.text.find(part) != std::string::npos) return true;
    return false;
}

// Reads -100 for a key that was never saved. Wave 0 is a real saved number, so 0 could not tell
// the two apart.
int Int(const std::string& key) {
    return engine::Preferences::Current().GetInt(key, -100);
}

int Bosses(const std::vector<Enemy*>& enemies) {
    return static_cast<int>(
        std::count_if(enemies.begin(), enemies.end(), [](Enemy* e) { return e->IsBoss(); }));
}

// Starts the wave the saved number names and waits until it has spawned.
void StartAndSpawn(WaveTown& town) {
    // The wave can spread its spawning over several frames, so being in a wave comes before being
    // started. The wait also ends when the wave was refused, so callers check themselves whether
    // one is running.
    town.waves->StartANewWave(0, false);
    ASSERT_TRUE(
        town.RunUntil(5, [&] { return town.waves->IsWaveStarted() || !town.waves->IsInWave(); }));
}

void KillEveryWaveEnemy(WaveTown& town) {
    for (Enemy* e : town.WaveEnemies())
        if (e->IsAlive()) e->KillForcefully();
}

// --- Curves ------------------------------------------------------------------

struct CurveCase {
    // Counted from 0, so 0 is the wave that players see as wave 1. The total includes the bosses.
    int waveNo;
    int total;
    int bosses;
    int prize;
};

class WaveCurvesTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(WaveCurvesTest, TheSavedWaveNumberPicksTheSizeBossesAndPrizeFromTheCurves) {
    const CurveCase& c = GetParam();
    WaveTown town;
    // Written after the town and its manager exist, so the number has to be read when the wave
    // starts, not when the manager is built.
    engine::Preferences::Current().SetInt(EnemyWavesManager::kWaveNoKey, c.waveNo);
    StartAndSpawn(town);
    const std::vector<Enemy*> enemies = town.WaveEnemies();
    EXPECT_EQ(static_cast<int>(enemies.size()), c.total);
    EXPECT_EQ(Bosses(enemies), c.bosses);
    EXPECT_EQ(town.waves->WaveEnemiesLeft(), c.total);
    for (Enemy* e : enemies) {
        EXPECT_TRUE(e->IsWaveMember());
        // Wave enemies hang under the waves object, which is also how a landing party is told
        // apart from them further down.
        EXPECT_EQ(e->GetTransform().Parent(), &town.wavesObject->GetTransform());
    }
    KillEveryWaveEnemy(town);
    town.Run(0.1f);
    EXPECT_FALSE(town.waves->IsInWave());
    // The prize is only noted as owed here; there is no inventory in this town to pay it into.
    EXPECT_EQ(Int(EnemyWavesManager::kPendingPrizeKey), c.prize);
}

// Counts 5, 7.9, 10 then +5; bosses 0, 1.2 then +0.5; prizes 100, 150 then +50.
INSTANTIATE_TEST_SUITE_P(Waves, WaveCurvesTest,
                         ::testing::Values(CurveCase{0, 5, 0, 100}, CurveCase{1, 7, 1, 150},
                                           CurveCase{2, 10, 1, 200}, CurveCase{4, 20, 2, 300}),
                         [](const auto& info) {
                             return "Wave" + std::to_string(info.param.waveNo);
                         });

TEST(EnemyWavesTest, WithAsManyBossesAsEnemiesOnlyBossesSpawn) {
    WaveTown town;
    // Nine bosses asked for in a wave of five: bosses take places within the total and do not add
    // to it, so five spawn.
    town.bossCount.valuesByLevel = {9};
    StartAndSpawn(town);
    EXPECT_EQ(town.WaveEnemies().size(), 5u);
    EXPECT_EQ(Bosses(town.WaveEnemies()), 5);
}

TEST(EnemyWavesTest, EnemiesSpawnAtOneOfTheNearestPointsOnTheMeshSpreadOverFrames) {
    WaveTown town({.spawnPoints = 0});
    town.enemyCount.valuesByLevel = {40};
    // Two far points and three near ones: with five points one of the four
    // nearest is used, so the farthest never is.
    town.AddSpawnPoint(Vector3(50, 0, 50));
    // Measured from the origin the five points lie 70.7, 30, 30, 30 and 45 away, so only (50, 0,
    // 50) falls outside the four nearest.
    town.AddSpawnPoint(Vector3(0, 0, 30));
    town.AddSpawnPoint(Vector3(30, 0, 0));
    town.AddSpawnPoint(Vector3(-30, 0, 0));
    town.AddSpawnPoint(Vector3(0, 0, -45));
    town.waves->enemiesSpawnedPerFrame = 10;
    town.rt.Frame(WaveTown::kFrame);
    town.waves->StartANewWave(0, false);
    // The first batch belongs to the call itself, without a frame in between. Forty enemies at ten
    // a frame then need three more frames, and the wave counts as started only when all are out.
    EXPECT_EQ(town.WaveEnemies().size(), 10u) << "the first ten spawn at once";
    EXPECT_FALSE(town.waves->IsWaveStarted());
    town.rt.Frame(WaveTown::kFrame);
    EXPECT_EQ(town.WaveEnemies().size(), 20u);
    ASSERT_TRUE(town.RunUntil(1, [&] { return town.waves->IsWaveStarted(); }));
    ASSERT_EQ(town.WaveEnemies().size(), 40u);
    for (Enemy* e : town.WaveEnemies()) {
        const Vector3 p = e->GetTransform().Position();
        // Enemies are scattered around their point by less than 8, so being farther off than that
        // means the point was not theirs.
        EXPECT_GT(glm::distance(p, Vector3(50, 0, 50)), 8.0f) << "the farthest point is never used";
    }
}

// --- Countdown ---------------------------------------------------------------

TEST(EnemyWavesTest, TheCountdownStartsFromTheSavedTimerAndStartsTheWaveAtZero) {
    // The manager is left out at first because it takes the saved timer when it is built, so the
    // value has to be stored before that.
    WaveTown town({.withManager = false});
    engine::Preferences::Current().SetFloat(EnemyWavesManager::kWaveTimerKey, 0.5f);
    town.BuildManager(300);
    town.rt.Frame(WaveTown::kFrame);
    // One frame has run: 0.5 - 0.02 = 0.48. The tolerance is smaller than a frame, so a second
    // step would be noticed.
    EXPECT_NEAR(town.waves->TimeLeftToNextWave(), 0.48f, 0.011f);
    EXPECT_TRUE(town.waves->IsReadyToNextWave());
    ASSERT_TRUE(town.RunUntil(1, [&] { return town.waves->IsInWave(); }));
    EXPECT_FLOAT_EQ(town.waves->TimeLeftToNextWave(), 300) << "the next wave waits a full timer";
    EXPECT_FALSE(town.WaveEnemies().empty());
}

TEST(EnemyWavesTest, TheTestersSwitchStartsTheFirstWaveWithoutItsCountdown) {
    WaveTown town({.withManager = false});
    engine::Preferences::Current().SetFloat(EnemyWavesManager::kWaveTimerKey, 200);
    // Set before the manager is built, and against a saved timer of 200 that would otherwise keep
    // the wave away for the whole test.
    EnemyWavesManager::SetIsWaveAtOnce(true);
    town.BuildManager(300);
    town.Run(0.1f);
    EXPECT_TRUE(town.waves->IsInWave());
    EXPECT_FLOAT_EQ(town.waves->TimeLeftToNextWave(), 300) << "later waves wait their full timer";
}

// A quest starts its wave early, whatever the countdown shows: the next wave
// still waits a full timer after it, as after a wave the countdown started.
TEST(EnemyWavesTest, AWaveStartedBeforeItsCountdownEndsLeavesTheNextAFullTimerAway) {
    WaveTown town({.withManager = false});
    engine::Preferences::Current().SetFloat(EnemyWavesManager::kWaveTimerKey, 20);
    town.BuildManager(300);
    town.Run(0.1f);
    ASSERT_NEAR(town.waves->TimeLeftToNextWave(), 19.9f, 0.03f);
    StartAndSpawn(town);
    // The timer is set back when the wave starts, and not only when the countdown itself reaches
    // zero.
    EXPECT_FLOAT_EQ(town.waves->TimeLeftToNextWave(), 300);
    KillEveryWaveEnemy(town);
    ASSERT_TRUE(town.RunUntil(1, [&] { return !town.waves->IsInWave(); }));
    town.Run(1);
    EXPECT_FALSE(town.waves->IsInWave()) << "no second wave right after the first";
    EXPECT_NEAR(town.waves->TimeLeftToNextWave(), 299, 0.1f);
    // The old countdown had about 19.9 s left, so 21 s in all pass the moment at which it would
    // have started another wave.
    town.Run(20);
    EXPECT_FALSE(town.waves->IsInWave()) << "not when the old countdown would have ended";
}

TEST(EnemyWavesTest, TheCountdownStandsStillWhileTheTowerIsDownOrThePlayerCannotBeAttacked) {
    WaveTown town({.waveTimer = 100});
    // The town has no player of its own. The hero gets its health before it is activated and is
    // then handed to the game manager, where the waves look for it.
    engine::GameObject* heroObject = town.rt.CreateObject("Hero");
    heroObject->SetActive(false);
    heroObject->AddComponent<HealthController>()->maxHealth = 10;
    auto* hero = heroObject->AddComponent<Player>();
    heroObject->SetActive(true);
    town.gameManager->Player = hero;
    town.Run(1);
    const float counting = town.waves->TimeLeftToNextWave();
    EXPECT_LT(counting, 99.5f);

    hero->SetIsInInteraction(true);
    town.Run(1);
    // Exactly equal, not merely near: not a single frame may be taken off while the player is
    // busy.
    EXPECT_FLOAT_EQ(town.waves->TimeLeftToNextWave(), counting) << "busy in an interaction";
    hero->SetIsInInteraction(false);

    town.tower->GetDamageable()->KillForcefully();
    town.Run(1);
    EXPECT_NEAR(town.waves->TimeLeftToNextWave(), counting, 0.05f) << "the tower is down";
    EXPECT_FALSE(town.waves->IsPlayerAvailableToWave());

    // Leaving the game keeps the countdown as it stood.
    const float left = town.waves->TimeLeftToNextWave();
    // Taking the manager away at once is what leaving the game looks like to it; the time left has
    // to be saved on the way out.
    town.rt.DestroyImmediate(town.wavesObject);
    EXPECT_FLOAT_EQ(engine::Preferences::Current().GetFloat(EnemyWavesManager::kWaveTimerKey),
                    left);
}

// --- Win and loss ------------------------------------------------------------

TEST(EnemyWavesTest, AWaveIsWonWhenEverySpawnedEnemyIsGone) {
    WaveTown town;
    StartAndSpawn(town);
    ASSERT_TRUE(town.waves->IsInWave());
    std::vector<Enemy*> enemies = town.WaveEnemies();
    ASSERT_EQ(enemies.size(), 5u);
    // Stops one short of the end, so one enemy is left to hold the wave open.
    for (size_t i = 0; i + 1 < enemies.size(); ++i) enemies[i]->KillForcefully();
    town.Run(0.1f);
    EXPECT_TRUE(town.waves->IsInWave()) << "one left standing";
    EXPECT_EQ(town.waves->WaveEnemiesLeft(), 1);
    // A gone enemy counts as well as a dead one.
    town.rt.Destroy(&enemies.back()->GetGameObject());
    town.Run(0.1f);
    EXPECT_FALSE(town.waves->IsInWave());
    EXPECT_EQ(town.waves->CompletedWavesCountInCurrentSession(), 1);
    // Nothing was saved before, which counts as wave 0, so the win moves the number on to 1.
    EXPECT_EQ(Int(EnemyWavesManager::kWaveNoKey), 1);
    EXPECT_EQ(town.waves->LastSpawnedWaveEnemiesCount(), 5);
}

TEST(EnemyWavesTest, TheTowerCollapsingFailsTheWaveAndContinuingFellsTheRest) {
    WaveTown town;
    StartAndSpawn(town);
    town.tower->GetDamageable()->KillForcefully();
    // No frame has run since the kill, so the collapse fails the wave directly and not through a
    // later check.
    EXPECT_FALSE(town.waves->IsInWave());
    EXPECT_EQ(Int(EnemyWavesManager::kWaveNoKey), -100) << "the same wave comes again";
    EXPECT_EQ(town.waves->CompletedWavesCountInCurrentSession(), 0);
    EXPECT_EQ(town.waves->FailedWavesCountInCurrentSession(), 1);
    EXPECT_EQ(town.AliveWaveEnemies(), 5) << "they stand until the player continues";
    // This is the step that clears the field. Until then the enemies stay alive although the wave
    // is over, so the count goes from 5 to 0 only here.
    town.waves->ContinueAfterFailOrDead();
    EXPECT_EQ(town.AliveWaveEnemies(), 0);
    EXPECT_EQ(Int(EnemyWavesManager::kPendingPrizeKey), -100) << "no prize for a lost wave";
}

TEST(EnemyWavesTest, ATowerCollapseOutsideAWaveFailsNothing) {
    WaveTown town;
    town.tower->GetDamageable()->KillForcefully();
    EXPECT_TRUE(town.tower->IsCollapsed());
    EXPECT_FALSE(town.waves->IsInWave());
    // Messages of refused and lost waves would carry these words, so their absence shows that the
    // wave code kept quiet.
    EXPECT_FALSE(LogHas("Enemy wave"));
}

TEST(EnemyWavesTest, ThePlayerDyingFailsTheWave) {
    WaveTown town;
    engine::GameObject* heroObject = town.rt.CreateObject("Hero");
    heroObject->SetActive(false);
    heroObject->AddComponent<HealthController>()->maxHealth = 10;
    auto* hero = heroObject->AddComponent<Player>();
    heroObject->SetActive(true);
    town.gameManager->Player = hero;
    StartAndSpawn(town);
    ASSERT_TRUE(town.waves->IsInWave());
    hero->KillForcefully();
    // Unlike the tower's collapse, the death is given one frame to reach the waves before the
    // result is checked.
    town.rt.Frame(WaveTown::kFrame);
    EXPECT_FALSE(town.waves->IsInWave());
    EXPECT_EQ(town.waves->FailedWavesCountInCurrentSession(), 1);
    EXPECT_EQ(Int(EnemyWavesManager::kWaveNoKey), -100);
}

TEST(EnemyWavesTest, InjuredVillagersAndCollapsedBuildingsAreCountedOnlyDuringAWave) {
    WaveTown town;
    // Makes a working building that can be killed. Its saved level is in place before Initialize
    // gets the same id, and two level groups are supplied so that level 1 has one of its own. The
    // frame at the end lets it come up before the test fells it.
    auto makeShed = [&](const std::string& id) {
        engine::Preferences::Current().SetInt(id + "_BuildingLevel", 1);
        engine::GameObject* go = town.rt.CreateObject(id);
        go->SetActive(false);
        go->AddComponent<HealthController>()->maxHealth = 10;
        auto* health = go->AddComponent<Damageable>();
        auto* shed = go->AddComponent<Building>();
        shed->damageable = health;
        BuildingLevelGroup l0, l1;
        l0.parent = town.rt.CreateObject("L0", &go->GetTransform());
        l1.parent = town.rt.CreateObject("L1", &go->GetTransform());
        shed->levelGroups = {l0, l1};
        shed->Initialize(id);
        go->SetActive(true);
        town.rt.Frame(WaveTown::kFrame);
        return shed;
    };
    makeShed("Outside")->GetDamageable()->KillForcefully();
    // The first shed is already down, so a count of 0 shows that a wave starts its tally afresh.
    StartAndSpawn(town);
    EXPECT_EQ(town.waves->CollapsedBuildingsInWave(), 0)
        << "the collapse before the wave is not its";
    makeShed("During")->GetDamageable()->KillForcefully();
    // Still counted after the wave has started and before it is won; the shed is built and felled
    // while the enemies are alive.
    EXPECT_EQ(town.waves->CollapsedBuildingsInWave(), 1);
}

// --- Refused waves -------------------------------------------------------------

TEST(EnemyWavesTest, AWaveWithoutASpawnPointIsRefusedAndTheCountdownStartsAgain) {
    WaveTown town({.spawnPoints = 1, .waveTimer = 60});
    // The only point is switched off: an inactive point is never used.
    town.spawnPoints[0]->GetGameObject().SetActive(false);
    EXPECT_EQ(town.waves->SpawnPointCount(), 0);
    // Runs the countdown out, so the wave is started in the normal way and refused there, and not
    // by a direct call.
    town.waves->FinishTheWaveTimer();
    town.Run(0.1f);
    EXPECT_TRUE(
        LogHas("Enemy wave 1 cannot start: the level has no active spawn point; the countdown "
               "starts again"));
    EXPECT_FALSE(town.waves->IsInWave());
    EXPECT_TRUE(town.WaveEnemies().empty());
    // Nearly the full 60 again. If the timer stayed at zero, the start would be tried and refused
    // again in each frame.
    EXPECT_GT(town.waves->TimeLeftToNextWave(), 59.0f);
    EXPECT_EQ(Int(EnemyWavesManager::kWaveNoKey), -100) << "nothing was won";
    EXPECT_EQ(town.waves->CompletedWavesCountInCurrentSession(), 0);

    // Back on, the next countdown's wave spawns there.
    town.spawnPoints[0]->GetGameObject().SetActive(true);
    // The refusal must not leave anything behind: once the point is active again, the same wave
    // starts with its usual five enemies.
    town.waves->FinishTheWaveTimer();
    town.Run(0.1f);
    EXPECT_TRUE(town.waves->IsInWave());
    EXPECT_EQ(town.WaveEnemies().size(), 5u);
}

TEST(EnemyWavesTest, ADestroyedSpawnPointIsNeverUsed) {
    WaveTown town({.spawnPoints = 3});
    // Two ways of going: one point disappears at once, the other through the normal destruction,
    // which gets a frame to finish. The manager must not go on using either.
    town.rt.DestroyImmediate(&town.spawnPoints[0]->GetGameObject());
    town.rt.Destroy(&town.spawnPoints[1]->GetGameObject());
    town.rt.Frame(WaveTown::kFrame);
    StartAndSpawn(town);
    EXPECT_EQ(town.WaveEnemies().size(), 5u);
    for (Enemy* e : town.WaveEnemies())
        EXPECT_LT(glm::distance(e->GetTransform().Position(),
                                town.spawnPoints[2]->GetTransform().Position()),
                  8.0f);
}

TEST(EnemyWavesTest, AWaveWithNoEnemyToSpawnIsRefusedInsteadOfWonEmpty) {
    WaveTown town;
    town.enemyCount.valuesByLevel = {0};
    // Called directly, since the wave never reaches the started state that the helper waits for.
    town.waves->StartANewWave(0, false);
    town.Run(0.1f);
    EXPECT_TRUE(LogHas("Enemy wave 1 cannot start: it has no enemy to spawn"));
    EXPECT_FALSE(town.waves->IsInWave());
    // A wave is won when none of its enemies is left, which an empty one would fulfil at once.
    // Refusing it keeps it from giving progress and a prize for nothing.
    EXPECT_EQ(town.waves->CompletedWavesCountInCurrentSession(), 0);
    EXPECT_EQ(Int(EnemyWavesManager::kPendingPrizeKey), -100);
}

// --- The prize -------------------------------------------------------------------

struct PrizeTown : WaveTown {
    // The manager is left to each test, because it pays an owed prize when it starts and needs the
    // inventory to be there by then. The frame lets the inventory load its items from the fixture
    // folder first.
    PrizeTown() : WaveTown(Options{.withManager = false}) {
        previousRoot = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot(kItems);
        engine::GameObject* inventoryObject = rt.CreateObject("Inventory");
        inventory = inventoryObject->AddComponent<InventoryManager>();
        rt.Frame(kFrame);
    }
    // The content root is shared by the whole process, so it is put back for the tests that come
    // after.
    ~PrizeTown() { engine::Resources::SetContentRoot(previousRoot); }
    // Adds up all stacks, since the coins may be spread over more than one.
    int Coins() const {
        int coins = 0;
        for (const InventoryItemPtr& item : inventory->GetAllInventoryItemsByDataID("Currency"))
            coins += item->Count;
        return coins;
    }
    InventoryManager* inventory = nullptr;
    std::filesystem::path previousRoot;
};

TEST(EnemyWavesTest, APrizeNotTakenOnTheSuccessScreenIsPaidAtTheNextStart) {
    PrizeTown town;
    town.BuildManager(300);
    town.rt.Frame(WaveTown::kFrame);
    StartAndSpawn(town);
    KillEveryWaveEnemy(town);
    town.Run(0.1f);
    ASSERT_EQ(Int(EnemyWavesManager::kWaveNoKey), 1);
    EXPECT_EQ(Int(EnemyWavesManager::kPendingPrizeKey), 100) << "saved with the wave number";
    EXPECT_EQ(town.Coins(), 0) << "not paid before the player continues";

    // The player quits on the success screen; the next start pays.
    town.rt.DestroyImmediate(town.wavesObject);
    town.BuildManager(300);
    town.rt.Frame(WaveTown::kFrame);
    EXPECT_EQ(town.Coins(), 100);
    EXPECT_FALSE(engine::Preferences::Current().HasKey(EnemyWavesManager::kPendingPrizeKey));

    // And once only.
    town.rt.DestroyImmediate(town.wavesObject);
    town.BuildManager(300);
    town.rt.Frame(WaveTown::kFrame);
    EXPECT_EQ(town.Coins(), 100);
}

TEST(EnemyWavesTest, TheWinSavesTheNextWaveWithThePrizeOwedAndThePaymentClearsItWithTheCoins) {
    PrizeTown town;
    town.BuildManager(300);
    town.rt.Frame(WaveTown::kFrame);
    // Installed once the manager is running, so only the saves of the wave and its payment are
    // recorded, each with the keys it wrote together.
    auto& store = testing_game::CommitRecordingStore::Install();
    StartAndSpawn(town);
    KillEveryWaveEnemy(town);
    town.Run(0.1f);
    using Commit = testing_game::CommitRecordingStore::Commit;
    // Number and debt in one commit. Saved apart, a stop between the two could move the wave on
    // without its prize, or owe a prize for a wave that is played again.
    EXPECT_EQ(store.CommitsOf(EnemyWavesManager::kWaveNoKey),
              (std::vector<Commit>{
                  {EnemyWavesManager::kWaveNoKey, EnemyWavesManager::kPendingPrizeKey}}));
    // Forgets the win's own commit, which also holds the prize key, so that the next check sees
    // the payment alone.
    store.commits.clear();
    EXPECT_EQ(town.waves->PayPendingPrize(), 100);
    ASSERT_EQ(store.CommitsOf(EnemyWavesManager::kPendingPrizeKey).size(), 1u);
    EXPECT_TRUE(store.CommitsOf(EnemyWavesManager::kPendingPrizeKey)[0].count("SavedInventoryJSON"))
        << "the coins and the cleared debt in one commit";
    // The debt is gone, so paying again gives 0 and no more coins.
    EXPECT_EQ(town.waves->PayPendingPrize(), 0);
}

TEST(EnemyWavesTest, ContinueOnTheSuccessScreenPaysThePrizeOnce) {
    PrizeTown town;
    engine::GameObject* screens = town.rt.CreateObject("Wave Screens");
    auto* uiManager = screens->AddComponent<EnemyWavesUIManager>();
    engine::GameObject* popUp = town.rt.CreateObject("Success", &screens->GetTransform());
    popUp->SetActive(false);
    auto* success = popUp->AddComponent<EnemyWaveSuccessUI>();
    auto makeText = [&](const char* name) {
        return town.rt.CreateObject(name, &popUp->GetTransform())->AddComponent<engine::Text>();
    };
    success->titleText = makeText("Title");
    success->defeatedEnemyText = makeText("Defeated");
    success->injuredVillagerText = makeText("Injured");
    success->collapsedBuildingText = makeText("Collapsed");
    success->prizeText = makeText("Prize");
    success->continueButton =
        town.rt.CreateObject("Continue", &popUp->GetTransform())->AddComponent<engine::Button>();
    popUp->SetActive(true);
    uiManager->successUI = success;
    town.BuildManager(300);
    town.rt.Frame(WaveTown::kFrame);
    StartAndSpawn(town);
    KillEveryWaveEnemy(town);
    town.Run(0.1f);

    ASSERT_TRUE(popUp->IsActiveSelf());
    EXPECT_EQ(success->titleText->text, "WAVE 1\nCOMPLETED");
    EXPECT_EQ(success->defeatedEnemyText->text, "5");
    // Nobody was injured and nothing collapsed in this wave, so the two lines are hidden and do
    // not show a zero.
    EXPECT_FALSE(success->injuredVillagerText->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(success->collapsedBuildingText->GetGameObject().IsActiveSelf());
    EXPECT_EQ(success->prizeText->text, "100");
    success->OnClickContinue();
    // A second click, as from an impatient player. The coins have to stay at 100.
    success->OnClickContinue();
    EXPECT_EQ(town.Coins(), 100);
    EXPECT_FALSE(engine::Preferences::Current().HasKey(EnemyWavesManager::kPendingPrizeKey));
}

TEST(EnemyWavesTest, ScreensUnderAScreenNotShownYetAreFoundAndTold) {
    WaveTown town({.withManager = false});
    engine::GameObject* gamePlay = town.rt.CreateObject("Game Play");
    // The parent is off while the manager is built, so the search for the screens has to include
    // inactive objects.
    gamePlay->SetActive(false);
    engine::GameObject* screens = town.rt.CreateObject("Wave Screens", &gamePlay->GetTransform());
    auto* uiManager = screens->AddComponent<EnemyWavesUIManager>();
    engine::GameObject* counterObject = town.rt.CreateObject("Counter", &screens->GetTransform());
    auto* counter = counterObject->AddComponent<EnemyWaveStatusUI>();
    counter->enemyCounterText =
        town.rt.CreateObject("Text", &counterObject->GetTransform())->AddComponent<engine::Text>();
    counterObject->SetActive(false);
    uiManager->statusUI = counter;
    town.BuildManager(300);
    town.rt.Frame(WaveTown::kFrame);
    ASSERT_EQ(town.waves->UIManager(), uiManager);
    gamePlay->SetActive(true);
    StartAndSpawn(town);
    // The counter itself was switched off before, so the start of the wave must have shown it and
    // given it the number of enemies.
    EXPECT_TRUE(counter->IsShown());
    EXPECT_EQ(counter->enemyCounterText->text, "5");
}

// --- The centre tower ------------------------------------------------------------

TEST(CenterTowerTest, EachHitCostsAShareOfTheResourcesRoundedUpAndTheCoinsAreSpared) {
    struct Case {
        int wood;
        int lost;
    };
    // The cases fit one percent, rounded up: 250 gives 2.5 and so 3, 100 gives 1, and a single
    // piece gives 0.01 and still costs 1. With 0 there is nothing to take, and the count must not
    // drop below zero.
    for (const Case c : {Case{250, 3}, Case{100, 1}, Case{1, 1}, Case{0, 0}}) {
        SCOPED_TRACE(std::to_string(c.wood) + " wood");
        PrizeTown town;
        // Adding nothing is skipped, so the last case runs with no wood entry in the inventory at
        // all.
        if (c.wood > 0) town.inventory->AddItemToInventory("Wood", c.wood, true, false);
        town.inventory->AddItemToInventory("Currency", 50, true, false);
        town.tower->GetDamageable()->GetHit(1, nullptr);
        int wood = 0;
        for (const InventoryItemPtr& item : town.inventory->GetAllInventoryItemsByDataID("Wood"))
            wood += item->Count;
        EXPECT_EQ(wood, c.wood - c.lost);
        EXPECT_EQ(town.Coins(), 50) << "currency is not a resource";
    }
}

TEST(CenterTowerTest, TheBlowThatBringsItDownCostsNothing) {
    PrizeTown town;
    town.inventory->AddItemToInventory("Wood", 100, true, false);
    // Far more than the tower's health, so the first hit is also the last. An ordinary hit would
    // have taken 1 of the 100.
    town.tower->GetDamageable()->GetHit(5000, nullptr);
    EXPECT_TRUE(town.tower->IsCollapsed());
    EXPECT_EQ(town.inventory->GetAllInventoryItemsByDataID("Wood").front()->Count, 100);
}

// --- Screens -----------------------------------------------------------------------

struct TimerCase {
    float timeLeft;
    const char* text;
};

class WaveTimerTextTest : public ::testing::TestWithParam<TimerCase> {};

TEST_P(WaveTimerTextTest, MinutesThenSecondsRoundedUp) {
    EXPECT_EQ(EnemyWaveTimerUI::TimeText(GetParam().timeLeft), GetParam().text);
}

// Minutes are split off before the seconds are rounded up, so 60 seconds can appear: 119.5 is 1
// minute and 59.5, shown as 1m 60s. 125.3 is 2 minutes and 5.3, so 2m 6s. Minutes are left out
// when there are none, and negative time shows as 0s.
INSTANTIATE_TEST_SUITE_P(Texts, WaveTimerTextTest,
                         ::testing::Values(TimerCase{125.3f, "2m 6s"}, TimerCase{59.2f, "60s"},
                                           TimerCase{119.5f, "1m 60s"}, TimerCase{0.4f, "1s"},
                                           TimerCase{0, "0s"}, TimerCase{-3, "0s"}));

TEST(EnemyWaveScreensTest, TheBarAndPointerFollowTheCountdown) {
    // No town is needed: Refresh gets the time left and the full time as arguments, so the bar can
    // be tested by itself.
    engine::Runtime rt;
    engine::GameObject* bar = rt.CreateObject("Bar");
    auto* timer = bar->AddComponent<EnemyWaveTimerUI>();
    timer->enemyWaveTimerBar = bar;
    timer->enemyWaveTimerFillImage =
        rt.CreateObject("Fill", &bar->GetTransform())->AddComponent<engine::Image>();
    timer->enemyWaveTimerText =
        rt.CreateObject("Text", &bar->GetTransform())->AddComponent<engine::Text>();
    timer->enemyWavePointer = &rt.CreateObject("Pointer", &bar->GetTransform())->GetTransform();
    timer->enemyWavePointerLeftPoint =
        &rt.CreateObject("Left", &bar->GetTransform())->GetTransform();
    timer->enemyWavePointerRightPoint =
        &rt.CreateObject("Right", &bar->GetTransform())->GetTransform();
    // The two ends are 200 apart, so half the time left puts the pointer at x = 0. Full time is
    // the left end, and the pointer moves right as time runs out.
    timer->enemyWavePointerLeftPoint->SetPosition(Vector3(-100, 0, 0));
    timer->enemyWavePointerRightPoint->SetPosition(Vector3(100, 0, 0));
    timer->Refresh(150, 300);
    EXPECT_FLOAT_EQ(timer->enemyWaveTimerFillImage->fillAmount, 0.5f);
    EXPECT_NEAR(timer->enemyWavePointer->Position().x, 0, 1e-4);
    EXPECT_EQ(timer->enemyWaveTimerText->text, "2m 30s");
    // More time left than the full timer, 400 / 300 = 1.33, would push the pointer past the end to
    // about -167 if the share were not limited to 1.
    timer->Refresh(400, 300);
    EXPECT_NEAR(timer->enemyWavePointer->Position().x, -100, 1e-4) << "clamped at the left point";
}

}  // namespace

// --- Invader ships -------------------------------------------------------------

namespace {

// A 30 m island with the centre tower, sea to the east, and an enemy ship out
// at sea; the hero stands on the island.
struct InvadedTown : WaveTown {
    InvadedTown() : WaveTown(Options{.spawnPoints = 1, .groundSize = 30, .withSea = true}) {
        engine::GameObject* heroObject = rt.CreateObject("Hero");
        heroObject->SetActive(false);
        // Away from the tower at a known place, so the test can prove later that the landing did
        // not move the hero.
        heroObject->GetTransform().SetPosition(Vector3(-5, 0, 5));
        heroObject->AddComponent<HealthController>()->maxHealth = 10;
        hero = heroObject->AddComponent<Player>();
        heroObject->SetActive(true);
        gameManager->Player = hero;

        engine::GameObject* go = rt.CreateObject("Invader");
        go->SetActive(false);
        go->GetTransform().SetPosition(Vector3(50, kSeaLevel, 0));
        // Turned to face -x, towards the island, whose edge lies at x = 15.
        go->GetTransform().SetRotation(engine::LookRotation(Vector3(-1, 0, 0)));
        go->AddComponent<HealthController>();
        auto* agent = go->AddComponent<engine::NavMeshAgent>();
        // Matches the radius the water mesh is made for, so the ship keeps to water that is wide
        // enough for it.
        agent->radius = engine::NavMeshSurface::kShipRadius;
        agent->speed = 8;
        ship = go->AddComponent<Ship>();
        invader = go->AddComponent<EnemyInvaderShip>();
        invader->ship = ship;
        invader->islandCheckLayer = 1u << kGroundLayer;
        invader->landCheckDistance = 5;
        invader->enemyPrefab = raider;
        // Has to give exactly five, as the test below expects, so the upper bound is not part of
        // the range.
        invader->enemiesCountRange = {5, 6};
        go->SetActive(true);
    }
    // Collects enemies that came by ship. The raider is only the template they are copied from,
    // and enemies under the waves object belong to a wave, so both are left out.
    std::vector<Enemy*> Party() const {
        std::vector<Enemy*> party;
        for (Enemy* e : rt.FindObjectsOfType<Enemy>())
            if (e != raider && e->GetTransform().Parent() !=
                                   (wavesObject ? &wavesObject->GetTransform() : nullptr))
                party.push_back(e);
        return party;
    }
    Player* hero = nullptr;
    Ship* ship = nullptr;
    EnemyInvaderShip* invader = nullptr;
};

}  // namespace

TEST(EnemyInvaderShipTest, TheShipSailsToTheIslandAndItsPartyLandsToAttackTheTower) {
    InvadedTown town;
    const Vector3 heroAt = town.hero->GetTransform().Position();
    // About 30 units of open water at speed 8 take some 4 s, so 20 s leave plenty of room for
    // speeding up and finding land.
    ASSERT_TRUE(town.RunUntil(20, [&] { return town.invader->IsReachedAnIsland(); }))
        << "it reaches land";
    EXPECT_LT(town.ship->GetTransform().Position().x, 45.0f) << "it sailed west";
    engine::NavMeshHit onWater;
    EXPECT_TRUE(engine::Navigation::SamplePosition(engine::NavMeshKind::Water,
                                                   town.ship->GetTransform().Position(), onWater, 2,
                                                   engine::Navigation::kAllAreas))
        << "still on the water mesh";
    ASSERT_TRUE(town.RunUntil(3, [&] { return town.invader->LandedEnemyCount() == 5; }));
    // Time for the last of the five to finish landing before places and sizes are checked.
    town.Run(1);
    const std::vector<Enemy*> party = town.Party();
    ASSERT_EQ(party.size(), 5u);
    for (Enemy* e : party) {
        EXPECT_TRUE(e->IsAlive());
        EXPECT_FALSE(e->IsWaveMember()) << "a landing party is no wave's";
        EXPECT_EQ(e->CurrentTarget(), town.tower->GetDamageable());
        const Vector3 p = e->GetTransform().Position();
        // The island reaches to 15 on each side; the extra unit allows for enemies at its very
        // edge.
        EXPECT_LE(std::abs(p.x), 16.0f) << "ashore";
        // Whatever the landing does to their size on the way, they have to end at full scale.
        EXPECT_NEAR(e->GetTransform().LocalScale().x, 1, 1e-3);
    }
    EXPECT_FALSE(town.waves->IsInWave());
    EXPECT_EQ(town.waves->WaveEnemiesLeft(), 0);
    // The invader uses the same Ship component as the player's boat, so neither its sailing nor
    // its landing may treat the hero as aboard.
    EXPECT_FALSE(town.ship->IsPlayersShip());
    EXPECT_FALSE(town.hero->IsInShip);
    EXPECT_EQ(town.hero->GetTransform().Position(), heroAt) << "the hero was never moved";

    // The party never ends or extends a wave.
    for (Enemy* e : party) e->KillForcefully();
    town.Run(0.1f);
    EXPECT_EQ(town.waves->CompletedWavesCountInCurrentSession(), 0);
}
