/*
 * Times marching enemies at two scopes over one shared scene. Wave's constructor builds the
 * ground, the navigation mesh, the town and the raiders, then plays a warm-up, so a benchmark that
 * holds a Wave can start timing at once. Each step runs the runtime's frame first and the enemies'
 * own updates second. One benchmark pauses the clock for the first half, the other times both.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/world/navigation/NavMeshAgent.h"
#include "engine/world/navigation/NavMeshSourceTag.h"
#include "engine/world/navigation/NavMeshSurface.h"
#include "engine/world/physics/BoxCollider.h"
#include "engine/world/physics/SphereCollider.h"
#include "game/damageables/Damageable.h"
#include "game/damageables/HealthController.h"
#include "game/enemy_wave/Enemy.h"
#include "game/enemy_wave/EnemyData.h"

// A wave of N enemies marching from a ring 20 to 50 m out on a 120 × 120 m
// ground onto one town target (a damageable that cannot fall), stepped as
// the NPC manager steps them. BM_EnemyWaveLogic times the enemies' own frame
// step alone (target searches, chase re-plans, strikes); BM_EnemyWaveFrame
// the whole frame with navigation, physics and tweens. Both after 2 s of
// marching, so the timed frames are mid-march.

namespace {

constexpr float kFrame = 0.02f;
constexpr int kTownLayer = 9;
constexpr int kEnemyLayer = 8;

struct Wave {
    engine::Runtime rt;
    game::EnemyData data;
    std::vector<game::Enemy*> enemies;

    explicit Wave(int count) {
        engine::Log::SetConsoleEnabled(false);
        engine::GameObject* ground = rt.CreateObject("Ground");
        ground->SetLayer(6);
        auto* box = ground->AddComponent<engine::BoxCollider>();
        box->size = engine::Vector3(120, 1, 120);
        // The box is 1 thick, so a centre at -0.5 puts its top at y = 0, the height the raiders
        // are placed at.
        box->center = engine::Vector3(0, -0.5f, 0);
        auto* tag = ground->AddComponent<engine::NavMeshSourceTag>();
        tag->shape = engine::NavSourceShape::BoxTop;
        tag->size = engine::Vector3(120, 1, 120);
        rt.CreateObject("Level")->AddComponent<engine::NavMeshSurface>()->BuildNavMesh();

        engine::GameObject* town = rt.CreateObject("Town");
        town->SetActive(false);
        town->SetLayer(kTownLayer);
        town->AddComponent<engine::SphereCollider>()->radius = 3;
        // In float arithmetic 1e30 minus the raiders' DamagePower of 1 rounds back to 1e30, so no
        // number of strikes adds up.
        town->AddComponent<game::HealthController>()->maxHealth = 1e30f;
        auto* target = town->AddComponent<game::Damageable>();
        town->SetActive(true);

        data.DetectRange = 15;
        data.AttackRange = 4;
        data.MaxHealth = 10;
        data.DamagePower = 1;
        engine::Random& random = rt.GetRandom();
        for (int i = 0; i < count; ++i) {
            // The angle covers a full turn. A raider at the far distance of 50 is still 10 units
            // inside the ground's edge at 60.
            const float angle = random.Range(0.0f, 6.2831853f);
            const float distance = random.Range(20.0f, 50.0f);
            engine::GameObject* go = rt.CreateObject("Raider");
            go->SetActive(false);
            go->SetLayer(kEnemyLayer);
            go->GetTransform().SetPosition(
                engine::Vector3(distance * std::cos(angle), 0, distance * std::sin(angle)));
            go->AddComponent<engine::SphereCollider>()->radius = 0.4f;
            go->AddComponent<game::HealthController>();
            auto* navAgent = go->AddComponent<engine::NavMeshAgent>();
            navAgent->radius = 0.4f;
            auto* enemy = go->AddComponent<game::Enemy>();
            enemy->agent = navAgent;
            // The raiders share this one EnemyData by pointer, so a change to it reaches the whole
            // wave.
            enemy->enemyData = &data;
            // A bit mask, unlike the plain index SetLayer takes: layer 9 becomes 1 << 9 = 512.
            enemy->targetLayer = 1u << kTownLayer;
            enemy->walkAroundRandomlyIfThereIsNoAnyTarget = false;
            go->SetActive(true);
            enemies.push_back(enemy);
        }
        rt.Frame(kFrame);
        for (game::Enemy* enemy : enemies) enemy->Initialize(target, true);
        // 100 frames of 0.02 s make the 2 s of marching.
        for (int i = 0; i < 100; ++i) Frame();
    }

    void StepEnemies() {
        for (game::Enemy* enemy : enemies)
            if (enemy->IsAlive()) enemy->ManualUpdate();
    }
    void Frame() {
        rt.Frame(kFrame);
        StepEnemies();
    }
};

void BM_EnemyWaveLogic(benchmark::State& state) {
    Wave wave(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // Still needed though untimed: without it the enemies would be stepped again and again
        // with no frame passing between.
        wave.rt.Frame(kFrame);
        state.ResumeTiming();
        wave.StepEnemies();
    }
    // The list is never trimmed, so this counts the raiders created, dead ones included.
    state.counters["enemies"] = static_cast<double>(wave.enemies.size());
}
// A fixed 300 iterations cover 300 × 0.02 = 6 s of march, so a faster machine does not time a
// later part of it.
BENCHMARK(BM_EnemyWaveLogic)->Arg(300)->Arg(600)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_EnemyWaveFrame(benchmark::State& state) {
    Wave wave(static_cast<int>(state.range(0)));
    for (auto _ : state) wave.Frame();
    state.counters["enemies"] = static_cast<double>(wave.enemies.size());
}
BENCHMARK(BM_EnemyWaveFrame)->Arg(300)->Arg(600)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace
