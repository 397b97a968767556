#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/world/physics/SphereCollider.h"
#include "game/building/BuildingWeaponAttackManager.h"
#include "game/damageables/Character.h"
#include "game/damageables/HealthController.h"
#include "game/equipment/SwordWeapon.h"
#include "game/managers/GameManager.h"

// The towers' share of a heavy wave's frame: 30 tower attack managers (each
// choosing the nearest living enemy inside half its radius every frame and
// striking on its cooldown) among 300 enemies spread over the town. The
// enemies stand (their own step is measured with the enemies); the frame
// holds the physics step and the managers' target choice. Reported: time per
// frame and heap allocations per frame, which should stay at zero.

namespace {

constexpr int kEnemyLayer = 8;
constexpr int kTowerLayer = 9;
constexpr float kFrame = 1.0f / 60;

game::Character* Fighter(engine::Runtime& rt, const std::string& name, engine::Vector3 at,
                         int layer, std::uint32_t targets, float health) {
    engine::GameObject* go = rt.CreateObject(name);
    go->SetActive(false);
    go->SetLayer(layer);
    go->GetTransform().SetPosition(at);
    go->AddComponent<engine::SphereCollider>()->radius = 0.4f;
    go->AddComponent<game::HealthController>()->maxHealth = health;
    auto* character = go->AddComponent<game::Character>();
    character->targetLayer = targets;
    go->SetActive(true);
    return character;
}

void BM_TowersAmongAWave(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const int towers = static_cast<int>(state.range(0));
    const int enemies = static_cast<int>(state.range(1));
    engine::Runtime rt;
    // The game manager the managers ask about camera visits, as in play.
    rt.CreateObject("Game Manager")->AddComponent<game::GameManager>();
    // Enemies on a 60 x 60 field; their health outlasts the run.
    for (int i = 0; i < enemies; ++i)
        Fighter(rt, "Enemy",
                {static_cast<float>(i % 20) * 3 - 30, 0, static_cast<float>(i / 20) * 4 - 30},
                kEnemyLayer, 0, 1e9f);
    for (int i = 0; i < towers; ++i) {
        game::Character* tower =
            Fighter(rt, "Tower",
                    {static_cast<float>(i % 6) * 10 - 25, 0, static_cast<float>(i / 6) * 12 - 25},
                    kTowerLayer, std::uint32_t{1} << kEnemyLayer, 1000);
        engine::GameObject& object = tower->GetGameObject();
        object.SetActive(false);
        auto* manager = object.AddComponent<game::BuildingWeaponAttackManager>();
        manager->SetTowerRadius(16);
        engine::GameObject* blade = rt.CreateObject("Blade", &object.GetTransform());
        auto* sword = blade->AddComponent<game::SwordWeapon>();
        object.SetActive(true);
        rt.Frame(kFrame);
        manager->SetWeapon(sword);
        manager->SwitchToAttackMode();
    }
    for (int i = 0; i < 60; ++i) rt.Frame(kFrame);  // pools, buffers and lists warmed up
    uint64_t allocations = 0;
    for (auto _ : state) {
        benchsupport::AllocationCounter counter;
        rt.Frame(kFrame);
        allocations += counter.Count();
    }
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) /
                                                        static_cast<double>(state.iterations()));
}

}  // namespace

BENCHMARK(BM_TowersAmongAWave)
    ->Args({0, 300})
    ->Args({30, 300})
    ->Args({30, 600})
    ->Unit(benchmark::kMicrosecond);
