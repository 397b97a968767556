// Cost of the navigation service on a 20 x 20 field of hex tops (radius 1 m)
// with a few raised tiles: full build and rebuild, path queries, and a crowd of
// 100 agents walking between random points.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/core/Log.h"
#include "engine/world/navigation/NavCrowd.h"
#include "engine/world/navigation/NavMesh.h"

namespace {

using engine::NavMesh;
using engine::NavMeshBuildSettings;
using engine::NavMeshGeometry;
using engine::Vector3;

// The constant is an area index, so it is shifted into a one-bit mask, the form the queries below
// take as their area filter.
constexpr uint16_t kWalkable = 1u << engine::kNavAreaWalkable;

constexpr int kFieldSize = 20;
constexpr float kHexRadius = 1.0f;

// Pointy-top hexes in offset rows: neighbours share full edges. Every seventh
// tile is raised by a step an agent can climb.
NavMeshGeometry MakeHexField() {
    NavMeshGeometry geometry;
    // The square root of 3 times the radius is the distance between the two upright sides of a
    // pointy-top hex, so neighbours in a row touch without a gap.
    const float width = 1.7320508f * kHexRadius;
    for (int row = 0; row < kFieldSize; ++row) {
        for (int col = 0; col < kFieldSize; ++col) {
            // Odd rows shift by half a hex: column 0 sits at x = 0 in row 0 and at about 0.87 in
            // row 1.
            const float x = width * (static_cast<float>(col) + 0.5f * static_cast<float>(row & 1));
            const float z = 1.5f * kHexRadius * static_cast<float>(row);
            // The index runs across rows, and 20 leaves 6 when divided by 7, so the raised tiles
            // move one column per row: columns 0, 7 and 14 in row 0, then 1, 8 and 15 in row 1.
            const float y = (row * kFieldSize + col) % 7 == 0 ? 0.3f : 0.0f;
            geometry.AddHexTop({x, y, z}, kHexRadius, 30.0f);
        }
    }
    return geometry;
}

// Returns a callable that yields floats from 0 up to but not including 1. The generator is held by
// shared pointer, so copies of the callable continue one sequence instead of each repeating it
// from the seed.
engine::NavRandom SeededRandom(uint32_t seed) {
    auto generator = std::make_shared<std::mt19937>(seed);
    // Dropping 8 of the 32 bits leaves 24, which a float holds exactly. The largest result is
    // 16777215 / 16777216, so rounding can't produce 1.
    return [generator] { return static_cast<float>((*generator)() >> 8) * (1.0f / 16777216.0f); };
}

void BM_BuildHexField(benchmark::State& state) {
    const NavMeshGeometry geometry = MakeHexField();
    for (auto _ : state) {
        // A new mesh per iteration makes each build start from nothing; its construction and
        // destruction are timed too.
        NavMesh mesh;
        benchmark::DoNotOptimize(mesh.Build(geometry, NavMeshBuildSettings{}));
    }
}
BENCHMARK(BM_BuildHexField)->Unit(benchmark::kMillisecond);

// A rebuild as the game does it: the mesh exists, carries obstacles and a
// crowd that must be put back.
void BM_RebuildHexField(benchmark::State& state) {
    const NavMeshGeometry geometry = MakeHexField();
    NavMesh mesh;
    if (!mesh.Build(geometry, NavMeshBuildSettings{})) state.SkipWithError("build failed");
    engine::NavRandom random = SeededRandom(5);
    // The benchmark argument is the number of obstacles, so the runs with 0 and 32 differ by what
    // the obstacles add to a rebuild.
    for (int i = 0; i < state.range(0); ++i) {
        Vector3 p;
        mesh.RandomPoint(random, p, kWalkable);
        mesh.AddCylinderObstacle(p, 0.4f, 1.0f);
    }
    // Declared after the mesh it refers to, so it is destroyed first.
    engine::NavCrowd crowd(mesh);
    for (int i = 0; i < 50; ++i) {
        Vector3 p;
        mesh.RandomPoint(random, p, kWalkable);
        crowd.AddAgent(p, engine::NavAgentParams{});
    }
    for (auto _ : state) benchmark::DoNotOptimize(mesh.Rebuild(geometry));
}
BENCHMARK(BM_RebuildHexField)->Arg(0)->Arg(32)->Unit(benchmark::kMillisecond);

void BM_FindPath(benchmark::State& state) {
    NavMesh mesh;
    if (!mesh.Build(MakeHexField(), NavMeshBuildSettings{})) state.SkipWithError("build failed");
    engine::NavRandom random = SeededRandom(9);
    // Endpoints are drawn before timing starts, so the loop measures path searches and not random
    // sampling. The 65th iteration starts again at the first pair.
    std::vector<std::pair<Vector3, Vector3>> queries(64);
    for (auto& [from, to] : queries) {
        mesh.RandomPoint(random, from, kWalkable);
        mesh.RandomPoint(random, to, kWalkable);
    }
    size_t i = 0;
    for (auto _ : state) {
        const auto& [from, to] = queries[i++ % queries.size()];
        benchmark::DoNotOptimize(mesh.FindPath(from, to, kWalkable));
    }
}
BENCHMARK(BM_FindPath);

void BM_SamplePosition(benchmark::State& state) {
    NavMesh mesh;
    if (!mesh.Build(MakeHexField(), NavMeshBuildSettings{})) state.SkipWithError("build failed");
    engine::NavRandom random = SeededRandom(4);
    Vector3 hit;
    for (auto _ : state) {
        // The ranges roughly cover the field, whose last centres lie near x = 33.8 and z = 28.5.
        // Height 0.5 is above both tile levels, 0 and 0.3. Braces fix the order of the two draws,
        // x before z.
        const Vector3 p{random() * 35.0f, 0.5f, random() * 29.0f};
        benchmark::DoNotOptimize(mesh.SamplePosition(p, 1.0f, hit, kWalkable));
    }
}
BENCHMARK(BM_SamplePosition);

// One 50 Hz step of 100 agents; arrived agents get a new random destination.
void BM_CrowdUpdate(benchmark::State& state) {
    NavMesh mesh;
    if (!mesh.Build(MakeHexField(), NavMeshBuildSettings{})) state.SkipWithError("build failed");
    engine::NavCrowd crowd(mesh);
    engine::NavRandom random = SeededRandom(21);
    std::vector<engine::NavAgentId> ids;
    for (int i = 0; i < state.range(0); ++i) {
        Vector3 start, goal;
        mesh.RandomPoint(random, start, kWalkable);
        mesh.RandomPoint(random, goal, kWalkable);
        engine::NavAgentParams params;
        params.stoppingDistance = 0.5f;
        // With 100 agents, each gets a different priority from 0 to 99.
        params.avoidancePriority = i % 100;
        ids.push_back(crowd.AddAgent(start, params));
        crowd.SetDestination(ids.back(), goal);
    }
    int frame = 0;
    for (auto _ : state) {
        crowd.Update(0.02f);
        // Arrivals are checked every 25 steps, half a simulated second, and this work is part of
        // the measured time.
        if (++frame % 25 == 0) {
            for (engine::NavAgentId id : ids) {
                // The limit equals the stopping distance set above, so an agent that halts at that
                // distance still counts as arrived.
                if (crowd.RemainingDistance(id) > 0.5f) continue;
                Vector3 goal;
                mesh.RandomPoint(random, goal, kWalkable);
                crowd.SetDestination(id, goal);
            }
        }
    }
}
BENCHMARK(BM_CrowdUpdate)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
