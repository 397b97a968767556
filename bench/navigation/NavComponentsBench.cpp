// Cost of the navigation components on a level of 300 hex tiles (radius 1 m,
// 20 x 15, a few raised by a climbable step): a full rebuild through the
// surface, and a frame of the navigation service with 300 and 600 agents
// walking between random points.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/world/navigation/NavMeshAgent.h"
#include "engine/world/navigation/NavMeshSourceTag.h"
#include "engine/world/navigation/NavMeshSurface.h"
#include "engine/world/navigation/Navigation.h"
#include "engine/world/navigation/NavigationService.h"

namespace {

constexpr int kCols = 20, kRows = 15;
constexpr float kRadius = 1.0f;

engine::NavMeshSurface* MakeLevel(engine::Runtime& rt) {
    engine::Log::SetConsoleEnabled(false);
    engine::GameObject* level = rt.CreateObject("Level");
    const float width = 1.7320508f * kRadius;
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            engine::GameObject* hex = rt.CreateObject("Hex", &level->GetTransform());
            const float y = (row * kCols + col) % 7 == 0 ? 0.3f : 0.0f;
            hex->GetTransform().SetPosition(
                {width * (static_cast<float>(col) + 0.5f * static_cast<float>(row & 1)), y,
                 1.5f * kRadius * static_cast<float>(row)});
            auto* tag = hex->AddComponent<engine::NavMeshSourceTag>();
            tag->shape = engine::NavSourceShape::HexTop;
            tag->radius = kRadius;
        }
    }
    return level->AddComponent<engine::NavMeshSurface>();
}

void BM_SurfaceRebuild300Hexes(benchmark::State& state) {
    engine::Runtime rt;
    engine::NavMeshSurface* surface = MakeLevel(rt);
    surface->cellSize = static_cast<float>(state.range(0)) / 1000.0f;
    for (auto _ : state) {
        if (!surface->BuildNavMesh()) state.SkipWithError("build failed");
    }
    state.SetLabel("cell " + std::to_string(surface->cellSize));
}
BENCHMARK(BM_SurfaceRebuild300Hexes)->Arg(100)->Arg(134)->Unit(benchmark::kMillisecond);

// Agents of radius 0.3 at random points of the level.
std::vector<engine::NavMeshAgent*> PlaceAgents(engine::Runtime& rt, int count) {
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < count; ++i) {
        engine::Vector3 p;
        engine::Navigation::RandomPoint(engine::NavMeshKind::Ground, p,
                                        engine::Navigation::kWalkableAreas);
        engine::GameObject* object = rt.CreateObject("Agent");
        object->GetTransform().SetPosition(p);
        auto* agent = object->AddComponent<engine::NavMeshAgent>();
        agent->radius = 0.3f;
        agents.push_back(agent);
    }
    return agents;
}

// One frame of the service: obstacle updates, pose sync, crowd update, poses out.
void BM_ServiceFrameAgents(benchmark::State& state) {
    engine::Runtime rt;
    engine::NavMeshSurface* surface = MakeLevel(rt);
    if (!surface->BuildNavMesh()) state.SkipWithError("build failed");
    const std::vector<engine::NavMeshAgent*> agents =
        PlaceAgents(rt, static_cast<int>(state.range(0)));
    rt.Frame(0.02f);
    for (engine::NavMeshAgent* agent : agents) {
        engine::Vector3 p;
        engine::Navigation::RandomPoint(engine::NavMeshKind::Ground, p,
                                        engine::Navigation::kWalkableAreas);
        agent->SetDestination(p);
    }
    // Past the first path planning, into steady walking.
    rt.RunFrames(25, 0.02f);
    auto& service = engine::NavigationService::Current();
    for (auto _ : state) service.Update(0.02f);
    state.counters["agents"] =
        static_cast<double>(service.Crowd(engine::NavMeshKind::Ground).AgentCount());
}
BENCHMARK(BM_ServiceFrameAgents)->Arg(300)->Arg(600)->Unit(benchmark::kMicrosecond);

// The same field with every agent walking all the time: an agent that arrives
// is sent to a new random point, so every timed frame is alike however many
// the library times (in the frame above, agents come to rest as it runs).
void BM_CrowdFrameAllWalking(benchmark::State& state) {
    engine::Runtime rt;
    engine::NavMeshSurface* surface = MakeLevel(rt);
    if (!surface->BuildNavMesh()) state.SkipWithError("build failed");
    const std::vector<engine::NavMeshAgent*> agents =
        PlaceAgents(rt, static_cast<int>(state.range(0)));
    rt.Frame(0.02f);
    auto sendOn = [&agents](bool isEveryAgent) {
        for (engine::NavMeshAgent* agent : agents) {
            if (!isEveryAgent && (agent->PathPending() || agent->RemainingDistance() > 0.5f))
                continue;
            engine::Vector3 p;
            engine::Navigation::RandomPoint(engine::NavMeshKind::Ground, p,
                                            engine::Navigation::kWalkableAreas);
            agent->SetDestination(p);
        }
    };
    sendOn(true);
    rt.RunFrames(25, 0.02f);
    auto& service = engine::NavigationService::Current();
    int frame = 0;
    for (auto _ : state) {
        service.Update(0.02f);
        if (++frame % 10 == 0) {
            state.PauseTiming();
            sendOn(false);
            state.ResumeTiming();
        }
    }
    int moving = 0;
    for (engine::NavMeshAgent* agent : agents) moving += glm::length(agent->Velocity()) > 0.05f;
    state.counters["moving"] = moving;
}
BENCHMARK(BM_CrowdFrameAllWalking)->Arg(300)->Arg(600)->Unit(benchmark::kMicrosecond);

}  // namespace
