#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/navigation/NavMeshBuildSettings.h"
#include "engine/world/navigation/NavMeshGeometry.h"
#include "engine/world/navigation/NavMeshKind.h"

namespace engine {

enum class NavCollectObjects {
    All,       // every active source tag of the loaded scenes
    Children,  // the tags on this object and below it
};

// Builds the runtime's navigation mesh from the walkable surfaces marked by
// NavMeshSourceTag components. Agents keep walking across a rebuild; obstacles
// are cut into the new mesh.
class NavMeshSurface : public Behaviour {
public:
    NavCollectObjects collectObjects = NavCollectObjects::All;
    // The mesh this surface builds.
    NavMeshKind meshKind = NavMeshKind::Ground;
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    // Voxel size on the ground. Edges are eroded by a whole number of cells, so
    // a third of the agent radius (0.4 / 3, rounded up a hair) erodes by the
    // radius itself; a 300-tile level rebuilds in about half the time of 0.1.
    float cellSize = 0.134f;
    float cellHeight = 0.1f;

    static void Reflect(TypeBuilder& t) {
        t.Field("collectObjects", &NavMeshSurface::collectObjects)
            .Field("meshKind", &NavMeshSurface::meshKind)
            .Field("agentRadius", &NavMeshSurface::agentRadius)
            .Field("agentHeight", &NavMeshSurface::agentHeight)
            .Field("agentMaxClimb", &NavMeshSurface::agentMaxClimb)
            .Field("agentMaxSlope", &NavMeshSurface::agentMaxSlope)
            .Field("cellSize", &NavMeshSurface::cellSize)
            .Field("cellHeight", &NavMeshSurface::cellHeight);
    }

    // Gathers the sources and builds (or rebuilds) the mesh; false, with the
    // previous mesh kept, when nothing walkable is found or the build fails.
    bool BuildNavMesh();
    // Rebuilds only the tiles that overlap the world box from min to max (on
    // the ground plane), after the walkable world changed inside it.
    bool RebuildTiles(const Vector3& min, const Vector3& max);
    // The world-space input of the next build.
    NavMeshGeometry CollectGeometry() const;
    NavMeshBuildSettings MakeSettings() const;
};

}  // namespace engine
