/*
 * Runs quests against a small battle town and checks when they count as completed. AddChain puts
 * the quest under test in front of a long wait, the town steps time and supplies waves, and
 * IsFirstQuestCompleted reads the result from the global quest manager. The wave quests are driven
 * by winning or losing waves, the invader quest by time alone. Since progress is evaluated while
 * frames run, each action is followed by a short Run before the check.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/Preferences.h"
#include "game/enemy_wave/Enemy.h"
#include "game/enemy_wave/EnemyWavesManager.h"
#include "game/quests/QCompleteEnemyWave.h"
#include "game/quests/QInvadersEscaping.h"
#include "game/quests/QWaitDuration.h"
#include "game/quests/QuestsManager.h"
#include "tests/support/WaveTown.h"

using namespace game;
using engine::Vector3;
using testing_game::WaveTown;

namespace {

// A quest chain under the town: the quest of type Q, then a long wait.
template <class Q>
Q* AddChain(WaveTown& town) {
    engine::GameObject* chain = town.rt.CreateObject("Quests");
    // The chain is activated last, once both quests are children and the manager is attached, so
    // the manager starts with the complete list.
    chain->SetActive(false);
    Q* quest = town.rt.CreateObject("Q", &chain->GetTransform())->AddComponent<Q>();
    // 1000 is far longer than any test here runs, so this second quest cannot finish and end the
    // chain during a test.
    town.rt.CreateObject("Long Wait", &chain->GetTransform())
        ->AddComponent<QWaitDuration>()
        ->waitDuration = 1000;
    chain->AddComponent<QuestsManager>();
    chain->SetActive(true);
    return quest;
}

// True only while quest 0 is still the current one and is completed. It is also false when there
// is no manager or the chain has moved on, so a false result alone does not prove that the quest
// is unfinished.
bool IsFirstQuestCompleted() {
    const QuestsManager* manager = QuestsManager::Instance();
    return manager && manager->CurrentQuest() && manager->CurrentQuest()->QuestNo() == 0 &&
           manager->IsCurrentQuestCompleted();
}

// Wins the running wave, or starts one when none is running. Being in a wave comes before the wave
// has started, so it waits for the start; killing earlier could miss enemies.
void WinAWave(WaveTown& town) {
    if (!town.waves->IsInWave()) town.waves->StartANewWave(0, false);
    ASSERT_TRUE(town.RunUntil(5, [&] { return town.waves->IsWaveStarted(); }));
    for (Enemy* e : town.WaveEnemies())
        if (e->IsAlive()) e->KillForcefully();
    // The manager needs a few frames to notice that the last enemy is gone and to end the wave.
    town.Run(0.1f);
    ASSERT_FALSE(town.waves->IsInWave());
}

// The quest remembers the session's win count when it starts, here 1, and needs a win beyond it.
// The order of events is an earlier win, a lost wave, a recovery and then a fresh win; only the
// last may complete it.
TEST(CombatQuestTest, CompleteEnemyWaveCountsOnlyAWinAfterItsStart) {
    WaveTown town;
    WinAWave(town);  // a win earlier in the session
    ASSERT_EQ(town.waves->CompletedWavesCountInCurrentSession(), 1);
    auto* quest = AddChain<QCompleteEnemyWave>(town);
    town.Run(0.2f);
    ASSERT_EQ(QuestsManager::Instance()->CurrentQuest(), quest);
    EXPECT_EQ(quest->WinsAtStart(), 1);
    EXPECT_TRUE(town.waves->IsInWave()) << "its start calls a wave";
    ASSERT_TRUE(town.RunUntil(5, [&] { return town.waves->IsWaveStarted(); }));
    // Lost: the earlier win must not complete it.
    town.tower->GetDamageable()->KillForcefully();
    town.Run(0.2f);
    ASSERT_FALSE(town.waves->IsInWave());
    EXPECT_FALSE(IsFirstQuestCompleted());
    // Leaves the failed state and revives the tower so that another wave can be fought. The check
    // afterwards shows that recovering does not count as a win.
    town.waves->ContinueAfterFailOrDead();
    town.tower->GetDamageable()->Revive();
    town.Run(0.2f);
    EXPECT_FALSE(IsFirstQuestCompleted());
    WinAWave(town);
    town.Run(0.1f);
    EXPECT_TRUE(IsFirstQuestCompleted());
}

TEST(CombatQuestTest, CompleteEnemyWaveWaitsWhileTheWaveRuns) {
    WaveTown town;
    auto* quest = AddChain<QCompleteEnemyWave>(town);
    town.Run(0.2f);
    ASSERT_EQ(QuestsManager::Instance()->CurrentQuest(), quest);
    EXPECT_EQ(quest->WinsAtStart(), 0);
    ASSERT_TRUE(town.RunUntil(5, [&] { return town.waves->IsWaveStarted(); }));
    std::vector<Enemy*> enemies = town.WaveEnemies();
    // Leaves the last enemy standing. Writing i + 1 < size() avoids the unsigned wrap that size()
    // - 1 would give for an empty list.
    for (size_t i = 0; i + 1 < enemies.size(); ++i) enemies[i]->KillForcefully();
    town.Run(0.2f);
    EXPECT_FALSE(IsFirstQuestCompleted()) << "one raider still stands";
    enemies.back()->KillForcefully();
    town.Run(0.1f);
    EXPECT_TRUE(IsFirstQuestCompleted());
}

// With a target above one the quest counts its wins as progress, the waves
// after the first coming from the countdown; progress saved before a
// relaunch counts on.
TEST(CombatQuestTest, CompleteEnemyWaveWithATargetCountsEachWinOnTopOfSavedProgress) {
    // In both cases the saved progress and the wins still needed add up to the target of 3: 0 + 3
    // and 2 + 1.
    struct Case {
        int savedProgress;
        int winsNeeded;
    };
    for (const Case c : {Case{0, 3}, Case{2, 1}}) {
        SCOPED_TRACE("saved progress " + std::to_string(c.savedProgress));
        WaveTown town;
        // The progress is stored before the chain is activated, so that it is there when the
        // manager starts.
        engine::Preferences::Current().SetInt(QuestsManager::LastSavedQuestProgressionKey,
                                              c.savedProgress);
        // The chain is built by hand and not with AddChain, because AddChain activates it before
        // returning and TargetValue has to be set earlier.
        engine::GameObject* chain = town.rt.CreateObject("Quests");
        chain->SetActive(false);
        auto* quest =
            town.rt.CreateObject("Q", &chain->GetTransform())->AddComponent<QCompleteEnemyWave>();
        quest->TargetValue = 3;
        town.rt.CreateObject("Long Wait", &chain->GetTransform())
            ->AddComponent<QWaitDuration>()
            ->waitDuration = 1000;
        chain->AddComponent<QuestsManager>();
        chain->SetActive(true);
        town.Run(0.2f);
        QuestsManager* manager = QuestsManager::Instance();
        ASSERT_EQ(manager->CurrentQuest(), quest);
        for (int win = 1; win <= c.winsNeeded; ++win) {
            EXPECT_FALSE(IsFirstQuestCompleted()) << "before win " << win;
            WinAWave(town);
            town.Run(0.1f);
            // The progress is read only between wins, since the last win completes the quest. With
            // 0 saved it reads 1 and then 2; with 2 saved the single win skips this check.
            if (win < c.winsNeeded) {
                EXPECT_EQ(manager->CurrentProgression(), c.savedProgress + win);
            }
        }
        EXPECT_TRUE(IsFirstQuestCompleted());
    }
}

TEST(CombatQuestTest, InvadersLeapOntoTheShipsShrinkAwayAndTheShipsSailOff) {
    WaveTown::Options options;
    options.withManager = false;
    WaveTown town(options);
    // The chain is already active here, but no frame has run yet, so the lists below can still be
    // filled before the quest is first updated.
    auto* quest = AddChain<QInvadersEscaping>(town);
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* invader = town.rt.CreateObject("Invader " + std::to_string(i));
        invader->GetTransform().SetPosition(Vector3(2.0f * i, 0, 5));
        quest->invaders.emplace_back(invader);
    }
    // Ships and destinations are paired by index: ship 0 goes from x 0 to x 10 and ship 1 from x
    // 10 to x 20, both from z 15 to z 25.
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* ship = town.rt.CreateObject("Ship " + std::to_string(i));
        ship->GetTransform().SetPosition(Vector3(10.0f * i, 0, 15));
        quest->ships.emplace_back(ship);
        engine::GameObject* point = town.rt.CreateObject("Away " + std::to_string(i));
        point->GetTransform().SetPosition(Vector3(10.0f * i + 10, 0, 25));
        quest->shipsReachPoints.emplace_back(&point->GetTransform());
    }
    engine::GameObject* trail = town.rt.CreateObject("Trail");
    // The trail is an inactive template; each invader is expected to get a copy of its own as a
    // child.
    trail->SetActive(false);
    quest->trailParticlePrefab = trail;
    town.Run(0.2f);
    ASSERT_EQ(QuestsManager::Instance()->CurrentQuest(), quest);
    for (const auto& invader : quest->invaders)
        EXPECT_EQ(invader->GetTransform().ChildCount(), 1) << "a trail follows each invader";
    // By 2.2 s in total the invaders, which began at z 5, must be hidden within half a unit of the
    // ships' z 15. The quest itself completes later, by 3.4 s.
    town.Run(2);
    for (const auto& invader : quest->invaders) {
        EXPECT_FALSE(invader->IsActiveSelf()) << "shrunk away on board";
        EXPECT_LT(invader->GetTransform().Position().z, 15.5f);
        EXPECT_GT(invader->GetTransform().Position().z, 14.5f);
    }
    EXPECT_FALSE(IsFirstQuestCompleted());
    town.Run(1.2f);
    EXPECT_TRUE(IsFirstQuestCompleted());
    // The ships are still under way when the quest completes, so their final positions are checked
    // after two more seconds.
    town.Run(2);
    for (size_t i = 0; i < quest->ships.size(); ++i)
        EXPECT_LT(glm::distance(quest->ships[i]->GetTransform().Position(),
                                quest->shipsReachPoints[i]->Position()),
                  0.05f);
}

}  // namespace
