#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/world/navigation/NavMeshBuildSettings.h"
#include "engine/world/navigation/NavMeshGeometry.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtTileCache;

namespace engine {

enum class NavPathStatus {
    Complete,  // the path ends at the requested point
    Partial,   // the requested point is not reachable; the path ends as close as it gets
    Invalid,   // no path: an end is not near the mesh, or there is no mesh
};

struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    // Start, the turning points and the end of the path.
    std::vector<Vector3> corners;
    float Length() const;
};

struct NavRaycastHit {
    // True when a mesh edge (or the start being off the mesh) stops the ray.
    bool isHit = false;
    // Where the ray stops: the hit, or the end point when nothing is in the way.
    Vector3 position{0.0f};
    // Ground-plane normal of the edge that was hit.
    Vector3 normal{0.0f};
    float distance = 0.0f;
};

// Identifies an obstacle for as long as it lives; 0 is never used.
using NavObstacleId = uint32_t;

// A uniform random number in [0, 1), e.g. from the engine's seeded generator.
using NavRandom = std::function<float()>;

// The walkable mesh of one world, built headless from plain triangles. It is tiled
// so that obstacles can be cut in and taken out at run time; Update applies those
// changes. Obstacles and their ids outlive rebuilds. The crowd that walks on it
// must not outlive it.
class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Builds the mesh from scratch. On failure (no geometry, bad settings, a world
    // too large for the settings) it logs why and keeps the previous mesh.
    bool Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);
    // Builds again with the last settings, after the walkable world changed.
    bool Rebuild(const NavMeshGeometry& geometry);
    bool IsBuilt() const;
    // Counts successful builds; a crowd re-places its agents when it changes.
    uint32_t Generation() const { return _generation; }
    const NavMeshBuildSettings& Settings() const { return _settings; }
    // Raised after every successful build; the previous mesh is gone by then.
    Event<> OnBuilt;

    // Rebuilds only the tiles whose area, with the border the agent radius
    // needs, overlaps the box from min to max on the ground plane. The geometry
    // must hold what lies over those tiles (more is fine). Other tiles stay as
    // they were, obstacles stay cut in, and crowds keep their agents. Returns
    // the number of tiles rebuilt (0 when the box misses the mesh), or -1 with
    // an error line: the tiles did not fit or could not be built (the mesh
    // kept as it was) or could not all be stored (build the whole mesh).
    int RebuildTiles(const NavMeshGeometry& geometry, const Vector3& min, const Vector3& max);
    // True when the box lies inside the tiled area of the mesh (ground plane).
    bool Covers(const Vector3& min, const Vector3& max) const;
    // The ground-plane area a tile rebuild of the box reads geometry from;
    // false when the box misses the mesh.
    bool RebuildRegion(const Vector3& min, const Vector3& max, Vector3& regionMin,
                       Vector3& regionMax) const;
    // Detour refs of the mesh tiles in the tile column holding point (empty
    // where there is none); a rebuilt tile gets new refs.
    std::vector<uint32_t> TileRefsAt(const Vector3& point) const;
    // Raised after a tile rebuild; the mesh object is the same, some polygons are new.
    Event<> OnTilesRebuilt;

    // Queries take the areas they may use (bit n for area n; kNavAllAreas is
    // every area), with no default: a caller says which it means.
    NavPath FindPath(const Vector3& from, const Vector3& to, uint16_t areaMask) const;
    // The nearest mesh point no farther than maxDistance from point.
    bool SamplePosition(const Vector3& point, float maxDistance, Vector3& hit,
                        uint16_t areaMask) const;
    // True when a mesh point of any area lies within tolerance of point.
    bool IsOnMesh(const Vector3& point, float tolerance = 0.2f) const;
    // A random point of the whole mesh, evenly spread over its area.
    bool RandomPoint(const NavRandom& random, Vector3& result, uint16_t areaMask) const;
    // A random mesh point within radius (on the ground plane) of center, on the
    // part of the mesh connected to the mesh point nearest to center.
    bool RandomPointInCircle(const Vector3& center, float radius, const NavRandom& random,
                             Vector3& result, uint16_t areaMask) const;
    // Walks a straight line along the mesh surface from from toward to.
    NavRaycastHit Raycast(const Vector3& from, const Vector3& to, uint16_t areaMask) const;

    // Obstacles stand on their base: a cylinder by its base centre, a box by its
    // corners. They keep the agent radius of the settings clear around them.
    NavObstacleId AddCylinderObstacle(const Vector3& baseCenter, float radius, float height);
    NavObstacleId AddBoxObstacle(const Vector3& min, const Vector3& max);
    // A box turned about y by yawDegrees (positive turns +z toward +x).
    NavObstacleId AddOrientedBoxObstacle(const Vector3& center, const Vector3& halfExtents,
                                         float yawDegrees);
    bool RemoveObstacle(NavObstacleId id);
    // A disabled obstacle keeps its id and shape but no longer cuts the mesh.
    bool SetObstacleEnabled(NavObstacleId id, bool isEnabled);
    bool IsObstacleEnabled(NavObstacleId id) const;
    int ObstacleCount() const { return static_cast<int>(_obstacles.size()); }

    // Applies pending obstacle changes to the mesh (at most
    // maxTileRebuildsPerUpdate tiles per call).
    void Update(float deltaTime);
    // True when every obstacle change has reached the mesh.
    bool IsUpToDate() const;

    // For the crowd, which walks Detour agents on this mesh.
    dtNavMesh* DetourMesh() const;
    dtNavMeshQuery* DetourQuery() const;

private:
    enum class ObstacleShape { Cylinder, Box, OrientedBox };
    struct Obstacle {
        NavObstacleId id = 0;
        ObstacleShape shape = ObstacleShape::Cylinder;
        Vector3 a{0.0f};  // cylinder base / box min / oriented box centre
        Vector3 b{0.0f};  // (radius, height, 0) / box max / half extents
        float yawRadians = 0.0f;
        bool isEnabled = true;
        uint32_t ref = 0;  // in the tile cache; 0 while waiting to be added
    };
    struct Detour;
    // Tiles from x0, z0 to x1, z1, both ends included.
    struct TileRange {
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
        int Count() const { return (x1 - x0 + 1) * (z1 - z0 + 1); }
    };

    bool FindTiles(const Vector3& min, const Vector3& max, TileRange& range) const;
    void RangeBounds(const TileRange& range, Vector3& min, Vector3& max) const;
    float TileWorldSize() const;
    int CachedLayerCount(const TileRange& range) const;
    // Points the obstacles over the area at the tiles that now lie under them.
    void RetouchObstacles(const Vector3& areaMin, const Vector3& areaMax);
    void SettleObstacles();

    NavObstacleId AddObstacle(const Obstacle& shape);
    Obstacle* FindObstacle(NavObstacleId id);
    const Obstacle* FindObstacle(NavObstacleId id) const;
    // Hands the obstacle to the tile cache, or leaves it pending when the cache's
    // request queue is full.
    void SubmitObstacle(Obstacle& obstacle);
    void WithdrawObstacle(Obstacle& obstacle);
    void FlushPendingObstacles();
    int EnabledObstacleCount() const;
    bool FindNearest(const Vector3& point, const Vector3& halfExtents, uint16_t areaMask,
                     uint32_t& ref, Vector3& nearest) const;

    std::unique_ptr<Detour> _detour;
    NavMeshBuildSettings _settings;
    uint32_t _generation = 0;
    // The tiled area of the built mesh (y with headroom) and its tile grid.
    Vector3 _worldMin{0.0f};
    Vector3 _worldMax{0.0f};
    int _tilesX = 0;
    int _tilesZ = 0;
    // Tile layers the mesh has room for, and holds.
    int _tileCapacity = 0;
    int _layerCount = 0;
    std::vector<Obstacle> _obstacles;
    std::vector<uint32_t> _pendingRemovals;
    NavObstacleId _nextObstacleId = 1;
};

}  // namespace engine
