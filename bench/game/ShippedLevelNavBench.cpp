// Navigation cost of the shipped second level (Tidehold, 329 hexes) as its
// content stands: a full build of its ground and of its water mesh, and the
// tile rebuild of each after the first hex of the shore path is raised. The
// level is a copy of the prefab in an otherwise empty runtime, where it lies
// (x = 150), before any frame: its hexes are all shown, as after every unlock.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/Resources.h"
#include "engine/world/navigation/NavMeshSourceTag.h"
#include "engine/world/navigation/NavMeshSurface.h"
#include "engine/world/navigation/Navigation.h"
#include "engine/world/navigation/NavigationService.h"

namespace {

// The first hex of the path from the shore to the town, locked in the content.
const engine::Vector3 kShorePathHex{150.0f, 0.0f, -12.124356f};
const engine::Vector3 kTownCentre{150.0f, 0.0f, 0.0f};
const engine::Vector3 kSeaSouthOfTown{150.0f, 0.0f, -30.0f};

struct ShippedLevel {
    engine::GameObject* root = nullptr;
    engine::NavMeshSurface* surfaces[2] = {nullptr, nullptr};  // by mesh kind

    explicit ShippedLevel(const char* path) {
        engine::Log::SetConsoleEnabled(false);
        engine::Resources::SetContentRoot(std::filesystem::path(TIDEHOLD_SOURCE_DIR) / "content");
        const engine::GameObject* prefab = engine::PrefabLibrary::Load(path);
        if (!prefab) return;
        root = engine::Runtime::Current().Instantiate(*prefab);
        std::vector<engine::NavMeshSurface*> found;
        root->GetComponents<engine::NavMeshSurface>(found);
        for (engine::NavMeshSurface* s : found)
            surfaces[static_cast<int>(s->meshKind) == 0 ? 0 : 1] = s;
    }
    // The tile whose centre lies at centre.
    engine::GameObject* TileAt(const engine::Vector3& centre) const {
        std::vector<engine::GameObject*> pending{root};
        while (!pending.empty()) {
            engine::GameObject* o = pending.back();
            pending.pop_back();
            const engine::Vector3 d = o->GetTransform().Position() - centre;
            if (o->GetComponent<engine::NavMeshSourceTag>() && d.x * d.x + d.z * d.z < 0.01f)
                return o;
            for (size_t i = 0; i < o->GetTransform().ChildCount(); ++i)
                pending.push_back(&o->GetTransform().GetChild(i)->GetGameObject());
        }
        return nullptr;
    }
};

const char* KindLabel(int kind) {
    return kind == 0 ? "ground" : "water";
}

// The built mesh must be the level's: ground under the town, water off the shore.
bool MeshIsTheLevels(int kind) {
    engine::NavMeshHit hit;
    const engine::NavMeshKind k = static_cast<engine::NavMeshKind>(kind);
    const engine::Vector3 probe = kind == 0 ? kTownCentre : kSeaSouthOfTown;
    return engine::Navigation::SamplePosition(k, probe, hit, 1.5f,
                                              engine::Navigation::kWalkableAreas);
}

void BM_ShippedLevelFullBuild(benchmark::State& state) {
    engine::Runtime rt;
    const ShippedLevel level("prefabs/Levels/Tidehold");
    const int kind = static_cast<int>(state.range(0));
    engine::NavMeshSurface* surface = level.surfaces[kind];
    if (!surface) {
        state.SkipWithError("the shipped level or its surface is missing");
        return;
    }
    for (auto _ : state) {
        if (!surface->BuildNavMesh()) state.SkipWithError("build failed");
    }
    if (!MeshIsTheLevels(kind)) state.SkipWithError("the mesh does not cover the level");
    state.SetLabel(KindLabel(kind));
}
BENCHMARK(BM_ShippedLevelFullBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Each iteration raises or lowers the first hex of the shore path and
// rebuilds the tiles around it, as its unlock does.
void BM_ShippedLevelHexUnlockTileRebuild(benchmark::State& state) {
    engine::Runtime rt;
    const ShippedLevel level("prefabs/Levels/Tidehold");
    const int kind = static_cast<int>(state.range(0));
    engine::NavMeshSurface* surface = level.surfaces[kind];
    engine::GameObject* hex = level.root ? level.TileAt(kShorePathHex) : nullptr;
    if (!surface || !hex || !surface->BuildNavMesh()) {
        state.SkipWithError("the shipped level, its surface or its shore path hex is missing");
        return;
    }
    const engine::Vector3 min = kShorePathHex - engine::Vector3(1.0f);
    const engine::Vector3 max = kShorePathHex + engine::Vector3(1.0f);
    const uint32_t generation =
        engine::NavigationService::Current().Mesh(surface->meshKind).Generation();
    const bool wasActive = hex->IsActiveSelf();
    bool isRaised = wasActive;
    for (auto _ : state) {
        isRaised = !isRaised;
        hex->SetActive(isRaised);
        if (!surface->RebuildTiles(min, max)) state.SkipWithError("tile rebuild failed");
    }
    hex->SetActive(wasActive);
    if (engine::NavigationService::Current().Mesh(surface->meshKind).Generation() != generation)
        state.SkipWithError("a full build happened");
    state.SetLabel(KindLabel(kind));
}
BENCHMARK(BM_ShippedLevelHexUnlockTileRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
