// Cost of swept contacts: a volley of fast projectiles among the static
// colliders of an island, discrete (Arg 0) against continuous (Arg 1).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/world/physics/PhysicsWorld.h"

namespace engine {
namespace {

// One step at this speed covers 60 / 50 = 1.2 units, six times the 0.2 diameter of the projectiles
// below. Tested only at its end positions, a projectile can jump over a thin wall.
constexpr float kStep = 1.0f / 50;
constexpr float kSpeed = 60;
constexpr float kHalfArea = 100;

// Posts, thin walls, rocks and logs over a 200 x 200 area.
void ScatterStatics(PhysicsWorld& world, int count) {
    // The fixed seed gives the discrete and continuous runs the same field, so their times can be
    // compared.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> coord(-kHalfArea, kHalfArea);
    std::uniform_real_distribution<float> size(0.2f, 1.5f);
    for (int i = 0; i < count; ++i) {
        ColliderDesc desc;
        // Drawn for every collider, though posts ignore it.
        const float s = size(random);
        switch (i % 4) {
            case 0:
                desc.shape = BoxShape{{0, 0, 0}, {0.1f, 1, s}};
                break;  // a thin wall
            case 1:
                desc.shape = BoxShape{{0, 0, 0}, {0.1f, 1.5f, 0.1f}};
                break;  // a post
            case 2:
                desc.shape = SphereShape{{0, 0, 0}, s};
                break;
            default:
                desc.shape = CapsuleShape{{0, 0, 0}, s * 0.4f, s * 3, 1};
                break;
        }
        desc.pose.position = Vector3(coord(random), 0, coord(random));
        // Statics are numbered from 1 to the count, well below the 100000 where the projectiles
        // start.
        desc.userData = static_cast<std::uint64_t>(i + 1);
        world.AddCollider(desc);
    }
}

// The benchmark moves these itself: it keeps the position here and pushes it to the world each
// step, while the velocity stays as first drawn.
struct Projectile {
    ColliderId id;
    Vector3 position;
    Vector3 velocity;
};

// Projectiles are triggers moved by SetPosition, so nothing stops them; their hits show up only as
// trigger events after the step.
void BM_ProjectileVolley(benchmark::State& state) {
    const bool isContinuous = state.range(0) != 0;
    PhysicsWorld world;
    ScatterStatics(world, 2000);
    std::mt19937 random(5);
    std::uniform_real_distribution<float> coord(-kHalfArea, kHalfArea);
    std::uniform_real_distribution<float> angle(0, 6.2831853f);
    std::vector<Projectile> volley(200);
    for (size_t i = 0; i < volley.size(); ++i) {
        ColliderDesc desc;
        desc.shape = SphereShape{{0, 0, 0}, 0.1f};
        desc.isTrigger = true;
        desc.pose.position = Vector3(coord(random), 0.5f, coord(random));
        desc.userData = 100000 + i;
        desc.detectionMode =
            isContinuous ? CollisionDetectionMode::Continuous : CollisionDetectionMode::Discrete;
        const float a = angle(random);
        // The direction is a unit vector in the ground plane, so every projectile has the same
        // speed and keeps its height.
        volley[i] = {world.AddCollider(desc), desc.pose.position,
                     Vector3(std::cos(a), 0, std::sin(a)) * kSpeed};
    }
    size_t enters = 0, steps = 0;
    for (auto _ : state) {
        for (Projectile& p : volley) {
            p.position += p.velocity * kStep;
            // Mirroring through the centre with the velocity unchanged sends the projectile back
            // across the field. Leaving at x = 100.5 puts it at about -99.5, just inside the
            // opposite edge.
            if (std::abs(p.position.x) > kHalfArea || std::abs(p.position.z) > kHalfArea) {
                // Back to the other side, as a pooled projectile fired again.
                p.position = -p.position * 0.99f;
                // The mirroring also flipped the height, from 0.5 to -0.495, so it is set back.
                p.position.y = 0.5f;
                // The jump can span the whole field, so it is made with the collider disabled, as
                // a new launch and not as a stretch of flight.
                world.SetEnabled(p.id, false);
                world.SetPosition(p.id, p.position);
                world.SetEnabled(p.id, true);
                // The new position has already been passed to the world.
                continue;
            }
            world.SetPosition(p.id, p.position);
        }
        // One step follows the moves of the whole volley, and its events are read before the next
        // step.
        world.Step(kStep);
        for (const TriggerEvent& e : world.TriggerEvents())
            enters += e.type == TriggerEventType::Enter;
        ++steps;
    }
    // Already an average per step, so it is a plain counter. Comparing it between the two
    // arguments shows how many contacts each mode finds, beside what it costs.
    state.counters["entersPerStep"] = benchmark::Counter(static_cast<double>(enters) / steps);
}
BENCHMARK(BM_ProjectileVolley)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Solid continuous bodies at full speed: each step casts against the statics.
void BM_SolidVolley(benchmark::State& state) {
    const bool isContinuous = state.range(0) != 0;
    PhysicsWorld world;
    ScatterStatics(world, 2000);
    std::mt19937 random(9);
    // Starts stay within 90 units of the centre on each axis; unlike the volley above, nothing
    // here brings a shot back from the edge.
    std::uniform_real_distribution<float> coord(-kHalfArea * 0.9f, kHalfArea * 0.9f);
    std::uniform_real_distribution<float> angle(0, 6.2831853f);
    std::vector<ColliderId> shots;
    for (int i = 0; i < 200; ++i) {
        ColliderDesc desc;
        desc.shape = SphereShape{{0, 0, 0}, 0.1f};
        desc.pose.position = Vector3(coord(random), 0.5f, coord(random));
        desc.userData = 100000 + i;
        desc.detectionMode =
            isContinuous ? CollisionDetectionMode::Continuous : CollisionDetectionMode::Discrete;
        shots.push_back(world.AddCollider(desc));
        const float a = angle(random);
        // The shots are bodies with a velocity, so the world moves them during Step and the loop
        // sets no positions.
        world.AddBody(shots.back(), BodyDesc{Vector3(std::cos(a), 0, std::sin(a)) * kSpeed, false});
    }
    int step = 0;
    for (auto _ : state) {
        // Relaunch now and then, so they keep flying instead of resting on walls.
        if (++step % 25 == 0)
            for (size_t i = 0; i < shots.size(); ++i) {
                // Each shot leaves from wherever it is, in a new direction and at full speed. This
                // happens every 25 steps, half a simulated second, and is timed.
                const float a = angle(random);
                world.SetVelocity(shots[i], Vector3(std::cos(a), 0, std::sin(a)) * kSpeed);
            }
        world.Step(kStep);
    }
}
BENCHMARK(BM_SolidVolley)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
