#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>

#include "app/StateHash.h"
#include "engine/core/Log.h"
#include "engine/data/Preferences.h"
#include "tests/support/WaveTown.h"

// A heavy wave played headless on the town-sized fixture: 300 enemies (three
// of them bosses) spawn at eight points 45 m out and march on the centre
// tower, where a stand-in defence fells whoever comes within 6 m. The wave
// must end won without an error line, and the same seed must give the same
// game: the saved state's digest and the marching enemies' trace alike.

namespace {

using testing_game::WaveTown;

struct HeavyWaveResult {
    bool isWon = false;
    int spawned = 0;
    int64_t errors = 0;
    uint64_t stateHash = 0;
    uint64_t trace = 0;  // FNV-1a over the enemies' poses every second
};

void Mix(uint64_t& hash, int64_t value) {
    for (int i = 0; i < 8; ++i) {
        hash ^= static_cast<uint64_t>(value >> (i * 8)) & 0xff;
        hash *= 1099511628211ull;
    }
}

HeavyWaveResult PlayHeavyWave(uint64_t seed) {
    WaveTown town({.spawnPoints = 8, .spawnRadius = 45, .waveTimer = 300});
    engine::Log::SetConsoleEnabled(false);
    town.rt.GetRandom().Seed(seed);
    town.enemyCount.valuesByLevel = {300};
    town.bossCount.valuesByLevel = {3};
    const int64_t errorsBefore = engine::Log::Count(engine::LogLevel::Error);
    town.waves->FinishTheWaveTimer();

    HeavyWaveResult result;
    result.trace = 14695981039346656037ull;
    int frame = 0;
    for (; frame < 60 * 50; ++frame) {
        town.rt.Frame(WaveTown::kFrame);
        town.FellEnemiesNearTheTower(6);
        if (frame % 50 == 0)
            for (game::Enemy* e : town.WaveEnemies()) {
                const engine::Vector3 p = e->GetTransform().Position();
                Mix(result.trace, std::lround(p.x * 1000));
                Mix(result.trace, std::lround(p.z * 1000));
                Mix(result.trace, e->IsAlive() ? 1 : 0);
            }
        if (town.waves->CompletedWavesCountInCurrentSession() > 0) break;
    }
    result.isWon =
        town.waves->CompletedWavesCountInCurrentSession() == 1 && !town.waves->IsInWave();
    result.spawned = town.waves->LastSpawnedWaveEnemiesCount();
    result.errors = engine::Log::Count(engine::LogLevel::Error) - errorsBefore;
    Mix(result.trace, frame);
    result.stateHash = app::StateHash::Of(engine::Preferences::Current(), std::nullopt);
    engine::Log::SetConsoleEnabled(true);
    return result;
}

TEST(HeavyWaveCheck, ThreeHundredEnemiesEndWonWithoutErrorAndTheSameSeedGivesTheSameGame) {
    const HeavyWaveResult first = PlayHeavyWave(20261230);
    EXPECT_TRUE(first.isWon);
    EXPECT_EQ(first.spawned, 300);
    EXPECT_EQ(first.errors, 0);

    const HeavyWaveResult again = PlayHeavyWave(20261230);
    EXPECT_EQ(again.stateHash, first.stateHash);
    EXPECT_EQ(again.trace, first.trace);

    const HeavyWaveResult other = PlayHeavyWave(7);
    EXPECT_TRUE(other.isWon);
    EXPECT_NE(other.trace, first.trace) << "another seed spawns another wave";
}

}  // namespace
