#include "engine/world/navigation/NavMeshSurface.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/world/navigation/NavMeshSourceTag.h"
#include "engine/world/navigation/NavigationService.h"

namespace engine {

ENGINE_REGISTER_TYPE(NavMeshSurface)

NavMeshBuildSettings NavMeshSurface::MakeSettings() const {
    NavMeshBuildSettings settings;
    settings.agentRadius = agentRadius;
    settings.agentHeight = agentHeight;
    settings.agentMaxClimb = agentMaxClimb;
    settings.agentMaxSlope = agentMaxSlope;
    settings.cellSize = cellSize;
    settings.cellHeight = cellHeight;
    return settings;
}

NavMeshGeometry NavMeshSurface::CollectGeometry() const {
    std::vector<NavMeshSourceTag*> tags;
    if (collectObjects == NavCollectObjects::Children) {
        GetGameObject().GetComponentsInChildren<NavMeshSourceTag>(tags);
    } else {
        tags = Runtime::Current().FindObjectsOfType<NavMeshSourceTag>();
    }
    NavMeshGeometry geometry;
    for (const NavMeshSourceTag* tag : tags) {
        if (tag->IsActiveAndEnabled()) tag->AppendTo(geometry);
    }
    return geometry;
}

bool NavMeshSurface::BuildNavMesh() {
    const auto start = std::chrono::steady_clock::now();
    const NavMeshGeometry geometry = CollectGeometry();
    if (geometry.IsEmpty()) {
        Log::Error("NavMeshSurface '" + Name() +
                   "': no active NavMeshSourceTag to build from; navigation mesh kept as it was");
        return false;
    }
    const bool isBuilt = NavigationService::Current().Mesh().Build(geometry, MakeSettings());
    if (!isBuilt) return false;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f", ms);
    Log::Info("NavMeshSurface '" + Name() + "': navigation mesh built from " +
              std::to_string(geometry.TriangleCount()) + " triangles in " + text + " ms");
    return true;
}

bool NavMeshSurface::RebuildTiles(const Vector3&, const Vector3&) {
    // Until the mesh rebuilds tiles on their own, the whole mesh is built again.
    return BuildNavMesh();
}

}  // namespace engine
