// The town's whole defence in one frame (bench/support/DefendedTown.h): a
// heavy wave of raiders marching on the town, 30 towers' attack managers
// choosing targets and shooting pooled arrows with trails, and 200
// villagers sheltering and wandering, all with their agents, sequences and
// tweens. Timed headless, so a frame is game logic only; every frame is
// timed alone and the counters give the median and the worst of them.
//  - BM_DefendedTownFrame: the march, from two seconds after the wave starts
//    (the spawning done, the first towers in reach) for five seconds;
//  - BM_DefendedTownFirstSecond: the wave's first 50 frames, while it spawns.
// A run where no arrow hurt anyone, or the wave spawned short, is refused.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/support/DefendedTown.h"

namespace {

using benchsupport::DefendedTown;

constexpr int kTowers = 30;
constexpr int kVillagers = 200;
constexpr int kMarchFrames = 250;
constexpr int kFirstSecondFrames = 50;

double TimedFrame(DefendedTown& town) {
    const auto begin = std::chrono::steady_clock::now();
    town.Frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

struct FrameFigures {
    double median = 0;
    double worst = 0;
};

FrameFigures FiguresOf(std::vector<double> seconds) {
    if (seconds.empty()) return {};
    std::sort(seconds.begin(), seconds.end());
    return {seconds[seconds.size() / 2], seconds.back()};
}

// False, with the reason given to the benchmark, when the scene is not what
// the figures claim to measure.
bool IsDefended(benchmark::State& state, const DefendedTown& town, int enemies, int hurtBefore) {
    if (town.SpawnedEnemies() != enemies) {
        const std::string message = "the wave spawned " + std::to_string(town.SpawnedEnemies()) +
                                    " of " + std::to_string(enemies) + " enemies";
        state.SkipWithError(message.c_str());
        return false;
    }
    const int fallen = enemies - town.AliveEnemies();
    if (town.HurtEnemies() + fallen <= hurtBefore) {
        state.SkipWithError("no tower's arrow hurt an enemy during the measured frames");
        return false;
    }
    return true;
}

// Kept out of line so that an instruction count can be limited to the
// measured frames (tools/frame-instructions.sh build DefendedTownFrame).
__attribute__((noinline)) void MeasureFrames(DefendedTown& town, benchmark::State& state,
                                             std::vector<double>& frames) {
    for (auto _ : state) {
        const double seconds = TimedFrame(town);
        state.SetIterationTime(seconds);
        frames.push_back(seconds);
    }
}

// What the scene held when the figures were taken.
struct TownCount {
    int enemiesAlive = 0;
    int enemiesHurt = 0;
    int arrowsInFlight = 0;
    int villagers = 0;
};

TownCount CountOf(const DefendedTown& town) {
    return {town.AliveEnemies(), town.HurtEnemies(), town.ArrowsInFlight(), town.Villagers()};
}

void Report(benchmark::State& state, const TownCount& count, const FrameFigures& figures) {
    state.counters["median_us"] = figures.median * 1e6;
    state.counters["worst_us"] = figures.worst * 1e6;
    state.counters["worst_over_median"] = figures.median > 0 ? figures.worst / figures.median : 0;
    state.counters["enemies_alive"] = count.enemiesAlive;
    state.counters["enemies_hurt"] = count.enemiesHurt;
    state.counters["arrows_in_flight"] = count.arrowsInFlight;
    state.counters["villagers"] = count.villagers;
}

void BM_DefendedTownFrame(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    DefendedTown town({.enemies = enemies, .villagers = kVillagers, .towers = kTowers});
    town.StartWave();
    town.Run(2);
    const int hurtBefore = town.HurtEnemies() + enemies - town.AliveEnemies();
    std::vector<double> frames;
    frames.reserve(kMarchFrames);
    MeasureFrames(town, state, frames);
    if (!IsDefended(state, town, enemies, hurtBefore)) return;
    Report(state, CountOf(town), FiguresOf(frames));
}
BENCHMARK(BM_DefendedTownFrame)
    ->Arg(300)
    ->Arg(600)
    ->Iterations(kMarchFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Three fresh towns; the figures are those of the run with the worst frame.
void BM_DefendedTownFirstSecond(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    FrameFigures kept;
    TownCount count;
    int spawned = enemies;
    for (auto _ : state) {
        state.PauseTiming();
        DefendedTown town({.enemies = enemies, .villagers = kVillagers, .towers = kTowers});
        state.ResumeTiming();
        town.StartWave();
        std::vector<double> frames;
        for (int i = 0; i < kFirstSecondFrames; ++i) frames.push_back(TimedFrame(town));
        state.PauseTiming();
        const FrameFigures figures = FiguresOf(frames);
        if (figures.worst > kept.worst) kept = figures;
        spawned = std::min(spawned, town.SpawnedEnemies());
        count = CountOf(town);
        state.ResumeTiming();
    }
    if (spawned != enemies) {
        state.SkipWithError("the wave did not spawn in full in its first second");
        return;
    }
    Report(state, count, kept);
}
BENCHMARK(BM_DefendedTownFirstSecond)->Arg(300)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
