/*
 * Gathers source tags into build geometry and hands it to the mesh of this surface's kind.
 * BuildNavMesh takes every tag FindTags returns, plus the configured bounds; RebuildTiles asks the
 * mesh which region a changed box needs and collects only the tags over it. Whenever the partial
 * way is not possible, it falls back to the full build. The surface holds settings only, while the
 * mesh itself lives in the navigation service.
 */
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

namespace {

// How far below a shore its cut reaches, whatever the sea level under it.
constexpr float kFootprintDepth = 10.0f;
// How far past its source tags the tiled area of a mesh reaches.
constexpr float kChangeMargin = 2.0f;

const char* KindName(NavMeshKind kind) {
    return kind == NavMeshKind::Water ? "water" : "ground";
}

std::string Milliseconds(std::chrono::steady_clock::time_point start) {
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f", ms);
    return text;
}

// Height is ignored and touching edges count as overlap: 0..2 and 2..4 meet at 2.
bool OverlapsXZ(const Vector3& aMin, const Vector3& aMax, const Vector3& bMin,
                const Vector3& bMax) {
    return aMin.x <= bMax.x && aMax.x >= bMin.x && aMin.z <= bMax.z && aMax.z >= bMin.z;
}

}  // namespace

// Only these three values change; height, climb and slope stay as set, and a mesh already built
// keeps its old settings until the next build.
void NavMeshSurface::UseWaterSettings() {
    meshKind = NavMeshKind::Water;
    cellSize = kWaterCellSize;
    agentRadius = kShipRadius;
}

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

std::vector<NavMeshSourceTag*> NavMeshSurface::FindTags() const {
    // Inactive tags too: locked land widens the tiled area.
    std::vector<NavMeshSourceTag*> tags;
    if (collectObjects == NavCollectObjects::Children) {
        GetGameObject().GetComponentsInChildren<NavMeshSourceTag>(tags, true);
    } else {
        tags = Runtime::Current().FindObjectsOfType<NavMeshSourceTag>(true);
    }
    return tags;
}

// Pass both pointers or neither: only regionMin is tested, yet regionMax is read along with it.
NavMeshGeometry NavMeshSurface::Collect(const Vector3* regionMin, const Vector3* regionMax) const {
    NavMeshGeometry geometry;
    for (const NavMeshSourceTag* tag : FindTags()) {
        Vector3 min, max;
        tag->WorldBounds(min, max);
        if (regionMin && !OverlapsXZ(min, max, *regionMin, *regionMax)) continue;
        const bool isActive = tag->IsActiveAndEnabled();
        // A tag of the surface's own kind always widens the cover but adds triangles only while
        // active. A tag of the other kind matters only to a water surface; a ground surface passes
        // over water tags.
        if (tag->meshKind == meshKind) {
            if (isActive) tag->AppendTo(geometry);
            // The box a change rebuilds reaches a little past its tags (a risen
            // hex's box is a hex step wide): tiles under that margin keep such
            // a rebuild local at the rim of the world.
            const Vector3 margin(kChangeMargin, 0.0f, kChangeMargin);
            geometry.CoverBounds(min - margin, max + margin);
        } else if (meshKind == NavMeshKind::Water && isActive) {
            tag->AppendFootprintTo(geometry, kFootprintDepth, agentHeight);
        }
    }
    return geometry;
}

NavMeshGeometry NavMeshSurface::CollectGeometry() const {
    NavMeshGeometry geometry = Collect(nullptr, nullptr);
    // Both sides must be above zero, so the default size adds no cover. A size of 90 about 0
    // covers -45 to 45.
    if (boundsSize.x > 0.0f && boundsSize.z > 0.0f) {
        geometry.CoverBounds(boundsCenter - boundsSize * 0.5f, boundsCenter + boundsSize * 0.5f);
    }
    return geometry;
}

bool NavMeshSurface::BuildNavMesh() {
    const auto start = std::chrono::steady_clock::now();
    const NavMeshGeometry geometry = CollectGeometry();
    // Emptiness is judged by triangles alone: covered boxes and cut-out footprints do not count,
    // so a water surface with land but no active sea stops here.
    if (geometry.IsEmpty()) {
        Log::Error("NavMeshSurface '" + Name() + "': no active " + KindName(meshKind) +
                   " NavMeshSourceTag to build from; navigation mesh kept as it was");
        return false;
    }
    const bool isBuilt =
        NavigationService::Current().Mesh(meshKind).Build(geometry, MakeSettings());
    if (!isBuilt) return false;
    Log::Info("NavMeshSurface '" + Name() + "': " + KindName(meshKind) +
              " navigation mesh built from " + std::to_string(geometry.TriangleCount()) +
              " triangles in " + Milliseconds(start) + " ms");
    return true;
}

bool NavMeshSurface::RebuildTiles(const Vector3& min, const Vector3& max) {
    NavMesh& mesh = NavigationService::Current().Mesh(meshKind);
    if (!mesh.IsBuilt()) return BuildNavMesh();
    if (!mesh.Covers(min, max)) {
        Log::Info("NavMeshSurface '" + Name() + "': the changed box reaches beyond the " +
                  KindName(meshKind) + " navigation mesh; building all of it");
        return BuildNavMesh();
    }
    const auto start = std::chrono::steady_clock::now();
    Vector3 regionMin, regionMax;
    // No region means there is nothing to rebuild, which counts as success.
    if (!mesh.RebuildRegion(min, max, regionMin, regionMax)) return true;
    // Unlike a full build, empty geometry is passed on here, so that tiles whose last surface went
    // away are rebuilt too. The region selects the tags, while the changed box is what the mesh is
    // asked to rebuild.
    const NavMeshGeometry geometry = Collect(&regionMin, &regionMax);
    const int tiles = mesh.RebuildTiles(geometry, min, max);
    // A negative count is a failure, not an amount of tiles; zero is still a success.
    if (tiles < 0) {
        // The new land must reach the agents all the same.
        Log::Warning("NavMeshSurface '" + Name() + "': building the whole " + KindName(meshKind) +
                     " navigation mesh instead");
        return BuildNavMesh();
    }
    Log::Info("NavMeshSurface '" + Name() + "': " + std::to_string(tiles) + " " +
              KindName(meshKind) + " navigation mesh tiles rebuilt from " +
              std::to_string(geometry.TriangleCount()) + " triangles in " + Milliseconds(start) +
              " ms");
    return true;
}

bool NavMeshSurface::RebuildTilesOfAllSurfaces(const Vector3& min, const Vector3& max) {
    bool isOk = true;
    for (NavMeshSurface* surface : Runtime::Current().FindObjectsOfType<NavMeshSurface>()) {
        // The rebuild stands left of && so that it runs for each active surface even after an
        // earlier one failed; the result is true only if all succeeded.
        if (surface->IsActiveAndEnabled()) isOk = surface->RebuildTiles(min, max) && isOk;
    }
    return isOk;
}

}  // namespace engine
