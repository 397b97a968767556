// Cost of the two navigation meshes on a world at the scale of the second
// level (bench/support/HexArchipelago: about 400 hexes in a 90 x 90 m sea),
// through the surfaces as the game drives them: a full build of each mesh, and
// the tile rebuild of each after one hex of the main island's shore is unlocked.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/HexArchipelago.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/world/navigation/NavMeshSurface.h"
#include "engine/world/navigation/NavigationService.h"

namespace {

using benchsupport::ArchipelagoScene;
using benchsupport::HexArchipelago;

engine::NavMeshSurface* SurfaceOf(const ArchipelagoScene& scene, int kind) {
    return kind == 0 ? scene.ground : scene.water;
}

const char* KindLabel(int kind) {
    return kind == 0 ? "ground" : "water";
}

// Second argument 1: every hex unlocked, the level at its largest.
void BM_ArchipelagoFullBuild(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime rt;
    const HexArchipelago world = HexArchipelago::LevelOneScale();
    const ArchipelagoScene scene = ArchipelagoScene::Create(rt, world);
    const bool isAllUnlocked = state.range(1) != 0;
    if (isAllUnlocked) {
        for (engine::GameObject* hex : scene.hexes) hex->SetActive(true);
    }
    engine::NavMeshSurface* surface = SurfaceOf(scene, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (!surface->BuildNavMesh()) state.SkipWithError("build failed");
    }
    state.SetLabel(std::string(KindLabel(static_cast<int>(state.range(0)))) + ", " +
                   std::to_string(world.hexes.size()) + " hexes, " +
                   (isAllUnlocked ? "all unlocked" : "outer islands locked"));
}
BENCHMARK(BM_ArchipelagoFullBuild)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

// Each iteration raises or lowers the same shore hex and rebuilds the tiles
// around it, as an unlock does: the mesh keeps its other tiles.
void BM_ArchipelagoHexUnlockTileRebuild(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime rt;
    const HexArchipelago world = HexArchipelago::LevelOneScale();
    const ArchipelagoScene scene = ArchipelagoScene::Create(rt, world);
    engine::NavMeshSurface* surface = SurfaceOf(scene, static_cast<int>(state.range(0)));
    const int index = world.FirstLockedShoreHex();
    if (index < 0 || !surface->BuildNavMesh()) {
        state.SkipWithError("no locked shore hex, or the build failed");
        return;
    }
    engine::GameObject* hex = scene.hexes[static_cast<size_t>(index)];
    const engine::Vector3 center = world.hexes[static_cast<size_t>(index)].center;
    const engine::Vector3 min = center - engine::Vector3(1.0f),
                          max = center + engine::Vector3(1.0f);
    const uint32_t generation =
        engine::NavigationService::Current().Mesh(surface->meshKind).Generation();
    bool isRaised = false;
    for (auto _ : state) {
        isRaised = !isRaised;
        hex->SetActive(isRaised);
        if (!surface->RebuildTiles(min, max)) state.SkipWithError("tile rebuild failed");
    }
    if (engine::NavigationService::Current().Mesh(surface->meshKind).Generation() != generation) {
        state.SkipWithError("a full build happened");
    }
    state.SetLabel(KindLabel(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ArchipelagoHexUnlockTileRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
