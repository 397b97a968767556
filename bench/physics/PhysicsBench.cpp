// Cost of the collision layer's hot paths in a scene of island size.
#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <vector>

#include "engine/world/physics/CapsuleMover.h"
#include "engine/world/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Colliders of mixed shapes scattered over a 200 x 200 area.
void Scatter(PhysicsWorld& world, int count, bool isTrigger, std::vector<ColliderId>* ids) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coord(-100, 100);
    std::uniform_real_distribution<float> size(0.2f, 1.0f);
    for (int i = 0; i < count; ++i) {
        ColliderDesc desc;
        const float s = size(random);
        switch (i % 3) {
            case 0: desc.shape = SphereShape{{0, 0, 0}, s}; break;
            case 1: desc.shape = BoxShape{{0, 0, 0}, {s, s, s}}; break;
            default: desc.shape = CapsuleShape{{0, 0, 0}, s * 0.5f, s * 3, 1}; break;
        }
        desc.pose.position = Vector3(coord(random), 0, coord(random));
        desc.isTrigger = isTrigger;
        desc.layer = i % 4;
        desc.userData = static_cast<std::uint64_t>(i);
        const ColliderId id = world.AddCollider(desc);
        if (ids) ids->push_back(id);
    }
}

void BM_OverlapSphere10k(benchmark::State& state) {
    PhysicsWorld world;
    Scatter(world, 10000, false, nullptr);
    std::array<ColliderId, 32> results;
    std::mt19937 random(3);
    std::uniform_real_distribution<float> coord(-100, 100);
    std::vector<Vector3> centers(256);
    for (Vector3& c : centers) c = Vector3(coord(random), 0, coord(random));
    size_t i = 0;
    int found = 0;
    for (auto _ : state) {
        found += world.OverlapSphere(centers[i++ & 255], 3.0f, kAllLayers, results);
        benchmark::DoNotOptimize(found);
    }
    state.counters["hitsPerQuery"] =
        benchmark::Counter(found, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OverlapSphere10k);

void BM_Raycast10k(benchmark::State& state) {
    PhysicsWorld world;
    Scatter(world, 10000, false, nullptr);
    std::mt19937 random(5);
    std::uniform_real_distribution<float> coord(-100, 100);
    std::vector<Vector3> origins(256);
    for (Vector3& o : origins) o = Vector3(coord(random), 0.2f, coord(random));
    size_t i = 0;
    RaycastHit hit;
    for (auto _ : state) {
        const Vector3& o = origins[i++ & 255];
        benchmark::DoNotOptimize(world.Raycast(o, Vector3(1, 0, 0.3f), 50.0f, kAllLayers, hit));
    }
}
BENCHMARK(BM_Raycast10k);

// 1,000 triggers walk about among 10,000 solid colliders; one step each.
void BM_TriggerStep1000Moving(benchmark::State& state) {
    PhysicsWorld world;
    Scatter(world, 10000, false, nullptr);
    std::vector<ColliderId> triggers;
    Scatter(world, 1000, true, &triggers);
    std::vector<Vector3> positions;
    for (ColliderId id : triggers) positions.push_back(world.GetPose(id).position);
    float t = 0;
    size_t events = 0;
    for (auto _ : state) {
        t += 0.02f;
        for (size_t k = 0; k < triggers.size(); ++k) {
            const Vector3 offset(std::sin(t + k) * 2.0f, 0, std::cos(t * 0.7f + k) * 2.0f);
            world.SetPosition(triggers[k], positions[k] + offset);
        }
        world.Step(0.02f);
        events += world.TriggerEvents().size();
    }
    state.counters["eventsPerStep"] =
        benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TriggerStep1000Moving)->Unit(benchmark::kMicrosecond);

// A quiet level: 1,000 triggers resting among 10,000 solid colliders (their
// contacts last from step to step) while only a few things move, as a hero and
// its volumes do. The argument is how many triggers move each step.
void BM_TriggerStepQuiet(benchmark::State& state) {
    PhysicsWorld world;
    Scatter(world, 10000, false, nullptr);
    std::vector<ColliderId> triggers;
    Scatter(world, 1000, true, &triggers);
    const size_t moving = static_cast<size_t>(state.range(0));
    std::vector<Vector3> positions;
    for (size_t k = 0; k < moving; ++k) positions.push_back(world.GetPose(triggers[k]).position);
    float t = 0;
    size_t events = 0;
    for (auto _ : state) {
        t += 0.02f;
        for (size_t k = 0; k < moving; ++k)
            world.SetPosition(triggers[k], positions[k] + Vector3(std::sin(t + k), 0, 0));
        world.Step(0.02f);
        events += world.TriggerEvents().size();
    }
    state.counters["eventsPerStep"] =
        benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TriggerStepQuiet)->Arg(0)->Arg(4)->Arg(50)->Unit(benchmark::kMicrosecond);

// The player's frame: a walking move and the downward press, among walls.
void BM_MoverMove(benchmark::State& state) {
    PhysicsWorld world;
    ColliderDesc ground;
    ground.shape = BoxShape{{0, 0, 0}, {100, 0.5f, 100}};
    ground.pose.position = Vector3(0, -0.5f, 0);
    world.AddCollider(ground);
    Scatter(world, 2000, false, nullptr);
    CapsuleMover mover;
    Vector3 position(0, 0.1f, 0);
    float t = 0;
    for (auto _ : state) {
        t += 0.02f;
        const Vector3 walk(std::cos(t * 0.3f) * 0.1f, 0, std::sin(t * 0.3f) * 0.1f);
        position = mover.Move(world, position, walk).position;
        position = mover.Move(world, position, Vector3(0, -2, 0)).position;
        benchmark::DoNotOptimize(position);
    }
}
BENCHMARK(BM_MoverMove);

}  // namespace
}  // namespace engine

namespace {

// A trigger pass that grows with the level: N moving triggers among N solid
// colliders spread over an area that grows with N, so the density stays the
// same. The cost of 1,000 should stay near twice the cost of 500.
void BM_TriggerPassScaling(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::PhysicsWorld world;
    const float side = std::sqrt(static_cast<float>(n)) * 3.0f;
    std::vector<engine::ColliderId> triggers;
    std::vector<engine::Vector3> homes;
    for (int i = 0; i < n; ++i) {
        const float x = std::fmod(i * 7.31f, side), z = std::fmod(i * 3.17f, side);
        engine::ColliderDesc solid;
        solid.shape = engine::BoxShape{{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
        solid.pose.position = {x, 0, z};
        world.AddCollider(solid);
        engine::ColliderDesc trigger;
        trigger.shape = engine::SphereShape{{0, 0, 0}, 0.6f};
        trigger.isTrigger = true;
        trigger.pose.position = {z, 0, x};
        triggers.push_back(world.AddCollider(trigger));
        homes.push_back(trigger.pose.position);
    }
    float t = 0;
    for (auto _ : state) {
        t += 0.02f;
        for (size_t k = 0; k < triggers.size(); ++k)
            world.SetPosition(triggers[k], homes[k] + engine::Vector3(std::sin(t + k), 0, std::cos(t + k)));
        world.Step(0.02f);
    }
}
BENCHMARK(BM_TriggerPassScaling)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
