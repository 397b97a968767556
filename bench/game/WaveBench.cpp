// A heavy enemy wave on the town-sized fixture (tests/support/WaveTown.h):
// N enemies spawned by the wave manager at eight points 45 m out, marching
// on the centre tower with their agents, while 200 villagers shelter in the
// tower's town and wander. Timed headless, so a frame is game logic only:
//  - BM_HeavyWaveFrame: one whole frame in mid-march, after the spawning;
//  - BM_HeavyWaveFirstSecond: the first 50 frames after the wave starts,
//    each timed alone; counters give the median, the worst and their ratio
//    (the spawning is spread over frames, so it must not spike).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/VillagerController.h"
#include "engine/world/animation/Animator.h"
#include "game/npc/AnimatorHandler.h"
#include "game/npc/Villager.h"
#include "tests/support/WaveTown.h"

namespace {

using testing_game::WaveTown;

struct HeavyWave {
    std::unique_ptr<engine::AnimatorControllerData> controller =
        benchsupport::MakeVillagerController();
    WaveTown town{WaveTown::Options{.spawnPoints = 8, .spawnRadius = 45, .towerHealth = 1e30f}};

    HeavyWave(int enemies, int villagers) {
        engine::Log::SetConsoleEnabled(false);
        town.rt.GetRandom().Seed(11);
        town.enemyCount.valuesByLevel = {static_cast<float>(enemies)};
        town.bossCount.valuesByLevel = {3};
        for (int i = 0; i < villagers; ++i) AddVillager(i);
        // Settle: the villagers find their shelter and start wandering.
        town.Run(1);
    }

    void AddVillager(int i) {
        engine::GameObject* object = town.rt.CreateObject("Villager");
        object->GetTransform().SetPosition(engine::Vector3(
            0.6f * static_cast<float>(i % 40) - 12, 0, 0.6f * static_cast<float>(i / 40) - 12));
        object->AddComponent<game::HealthController>()->maxHealth = 10;
        auto* agent = object->AddComponent<engine::NavMeshAgent>();
        agent->radius = 0.35f;
        agent->speed = 2.5f;
        engine::GameObject* model = town.rt.CreateObject("Model", &object->GetTransform());
        model->AddComponent<engine::Animator>()->controller = controller.get();
        model->AddComponent<game::AnimatorHandler>();
        object->AddComponent<game::Villager>()->agent = agent;
    }

    void StartWave() { town.waves->FinishTheWaveTimer(); }
};

void BM_HeavyWaveFrame(benchmark::State& state) {
    HeavyWave wave(static_cast<int>(state.range(0)), 200);
    wave.StartWave();
    // Past the spawning, into the march.
    wave.town.Run(2);
    if (wave.town.waves->LastSpawnedWaveEnemiesCount() != state.range(0))
        state.SkipWithError("wave not spawned");
    for (auto _ : state) wave.town.rt.Frame(WaveTown::kFrame);
    state.counters["enemies"] = wave.town.AliveWaveEnemies();
    state.counters["villagers"] =
        static_cast<double>(game::GlobalNPCManager::Instance()->Villagers().size());
}
BENCHMARK(BM_HeavyWaveFrame)->Arg(300)->Arg(600)->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_HeavyWaveFirstSecond(benchmark::State& state) {
    double worstRatio = 0, worst = 0, median = 0;
    for (auto _ : state) {
        state.PauseTiming();
        HeavyWave wave(static_cast<int>(state.range(0)), 200);
        state.ResumeTiming();
        wave.StartWave();
        std::vector<double> frames;
        for (int i = 0; i < 50; ++i) {
            const auto begin = std::chrono::steady_clock::now();
            wave.town.rt.Frame(WaveTown::kFrame);
            frames.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin)
                    .count());
        }
        std::vector<double> sorted = frames;
        std::sort(sorted.begin(), sorted.end());
        const double m = sorted[sorted.size() / 2];
        if (sorted.back() / m > worstRatio) {
            worstRatio = sorted.back() / m;
            worst = sorted.back();
            median = m;
        }
    }
    state.counters["median_us"] = median;
    state.counters["worst_us"] = worst;
    state.counters["worst_over_median"] = worstRatio;
}
BENCHMARK(BM_HeavyWaveFirstSecond)
    ->Arg(300)
    ->Arg(600)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
