#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/navigation/NavMeshBuildSettings.h"
#include "engine/world/navigation/NavMeshGeometry.h"
#include "engine/world/navigation/NavMeshKind.h"

namespace engine {

class NavMeshSourceTag;

enum class NavCollectObjects {
    All,       // every source tag of the loaded scenes
    Children,  // the tags on this object and below it
};

// Builds one of the runtime's navigation meshes from the walkable surfaces
// marked by NavMeshSourceTag components. A ground surface takes the active
// ground tags. A water surface takes the active water tags (the sea) and cuts
// the footprint of every active ground tag out of them, so ships keep their
// radius from every shore. Inactive tags of its kind (locked land) and the
// configured bounds still widen the tiled area, so that raising land later
// rebuilds tiles only.
// Agents keep walking across a rebuild; obstacles are cut into the new mesh.
class NavMeshSurface : public Behaviour {
public:
    // Settings of the water mesh: a ship is about two metres wide, and half a
    // metre cells erode the sea by its radius in two cells while keeping a 90 m
    // sea at 180 cells across (the ground's 0.134 would need 670).
    static constexpr float kWaterCellSize = 0.5f;
    static constexpr float kShipRadius = 1.0f;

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
    // A world box the mesh's tiles cover as well (used when its size is above
    // zero on x and z): room for land that has no source tag until later.
    Vector3 boundsCenter{0.0f};
    Vector3 boundsSize{0.0f};

    static void Reflect(TypeBuilder& t) {
        t.Field("collectObjects", &NavMeshSurface::collectObjects)
            .Field("meshKind", &NavMeshSurface::meshKind)
            .Field("agentRadius", &NavMeshSurface::agentRadius)
            .Field("agentHeight", &NavMeshSurface::agentHeight)
            .Field("agentMaxClimb", &NavMeshSurface::agentMaxClimb)
            .Field("agentMaxSlope", &NavMeshSurface::agentMaxSlope)
            .Field("cellSize", &NavMeshSurface::cellSize)
            .Field("cellHeight", &NavMeshSurface::cellHeight)
            .Field("boundsCenter", &NavMeshSurface::boundsCenter)
            .Field("boundsSize", &NavMeshSurface::boundsSize);
    }

    // Makes this the water surface with the ship settings above.
    void UseWaterSettings();

    // Gathers the sources and builds (or rebuilds) the mesh; false, with the
    // previous mesh kept, when nothing walkable is found or the build fails.
    bool BuildNavMesh();
    // Rebuilds only the tiles that overlap the world box from min to max (on
    // the ground plane), after the walkable world changed inside it, e.g. a
    // hex rose. Builds the whole mesh when there is none yet or the box
    // reaches beyond it.
    bool RebuildTiles(const Vector3& min, const Vector3& max);
    // RebuildTiles on every active surface of the loaded scenes: after land
    // changed, both meshes take it in.
    static bool RebuildTilesOfAllSurfaces(const Vector3& min, const Vector3& max);
    // The world-space input of the next build.
    NavMeshGeometry CollectGeometry() const;
    NavMeshBuildSettings MakeSettings() const;

private:
    std::vector<NavMeshSourceTag*> FindTags() const;
    // Only the tags over the area from regionMin to regionMax when given.
    NavMeshGeometry Collect(const Vector3* regionMin, const Vector3* regionMax) const;
};

}  // namespace engine
