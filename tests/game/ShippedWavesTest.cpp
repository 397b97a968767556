#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/Resources.h"
#include "game/enemy_wave/invade/EnemyInvaderShip.h"
#include "tests/support/ShippedContentRoot.h"
#include "tests/support/WaveTown.h"

using namespace game;
using engine::Vector3;
using testing_game::WaveTown;

namespace {

// The shipped wave curves read as the level's waves are planned: wave n's
// enemies, bosses and prize.
TEST(ShippedWavesTest, TheCurvesGiveEachWaveItsSizeBossesAndPrize) {
    testsupport::ShippedContentRoot root;
    auto* count = engine::Resources::Load<IncrementalFloatData>("EnemyWaves/Enemy Count By Wave");
    auto* bosses = engine::Resources::Load<IncrementalFloatData>("EnemyWaves/Boss Count By Wave");
    auto* prize = engine::Resources::Load<IncrementalIntegerData>("EnemyWaves/Prize By Wave");
    ASSERT_TRUE(count && bosses && prize);
    EXPECT_EQ(static_cast<int>(count->CalculateWithoutCurve(0)), 4);
    EXPECT_EQ(static_cast<int>(bosses->CalculateWithoutCurve(0)), 0) << "the first wave has no boss";
    EXPECT_EQ(static_cast<int>(bosses->CalculateWithoutCurve(2)), 1);
    EXPECT_EQ(prize->CalculateWithoutCurve(0), 60);
    for (int n = 1; n < 12; ++n) {
        EXPECT_GE(count->CalculateWithoutCurve(n), count->CalculateWithoutCurve(n - 1)) << "wave " << n;
        EXPECT_GT(prize->CalculateWithoutCurve(n), prize->CalculateWithoutCurve(n - 1)) << "wave " << n;
        EXPECT_LT(bosses->CalculateWithoutCurve(n), count->CalculateWithoutCurve(n)) << "wave " << n;
    }
}

TEST(ShippedWavesTest, TheShippedInvaderShipSailsInAndLandsItsRaiders) {
    testsupport::ShippedContentRoot root;
    WaveTown town({.spawnPoints = 1, .groundSize = 30, .withSea = true});
    engine::GameObject* prefab = engine::PrefabLibrary::Load("prefabs/Invader Ship");
    ASSERT_NE(prefab, nullptr);
    engine::GameObject* copy = town.rt.Instantiate(*prefab, Vector3(45, WaveTown::kSeaLevel, 6),
                                                   engine::LookRotation(Vector3(-1, 0, 0)));
    ASSERT_NE(copy, nullptr);
    auto* invader = copy->GetComponent<EnemyInvaderShip>();
    ASSERT_NE(invader, nullptr);
    ASSERT_TRUE(town.RunUntil(30, [&] { return invader->IsReachedAnIsland(); }));
    ASSERT_TRUE(town.RunUntil(3, [&] { return invader->LandedEnemyCount() >= 4; }));
    town.Run(1);
    EXPECT_LE(invader->LandedEnemyCount(), 5);
    int errors = 0;
    for (const auto& line : engine::Log::Captured()) errors += line.level == engine::LogLevel::Error;
    EXPECT_EQ(errors, 0);
}

}  // namespace
