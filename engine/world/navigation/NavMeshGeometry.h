#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/world/navigation/NavMeshBuildSettings.h"

namespace engine {

// A prism that changes the area of the walkable mesh inside it, e.g. to cut a
// hole that no agent may enter. Only x and z of the outline count.
struct NavConvexVolume {
    std::vector<Vector3> outline;
    float minY = 0.0f;
    float maxY = 0.0f;
    uint8_t area = kNavAreaNotWalkable;
    // Cut out before the mesh is shrunk by the agent radius, so agents keep
    // their radius from it as from any edge (e.g. land cut out of the sea).
    bool isSolid = false;
};

// The input of a navigation mesh build: a soup of triangles gathered from the
// walkable surfaces of the world, each with an area number, plus convex volumes
// that re-mark areas. Triangles must wind clockwise seen from above (normal up in
// the engine's left-handed frame); the helpers below take care of that.
class NavMeshGeometry {
public:
    // One triangle as given; a triangle facing down is treated as a ceiling.
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c,
                     uint8_t area = kNavAreaWalkable);
    // Indexed triangles (three indices per triangle). Bad indices or a count that
    // is not a multiple of three reject the whole mesh with an error line.
    bool AddMesh(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                 uint8_t area = kNavAreaWalkable);
    // The top face of an axis-aligned box, at max.y.
    void AddBoxTop(const Vector3& min, const Vector3& max, uint8_t area = kNavAreaWalkable);
    // All six faces of an axis-aligned box: a solid block agents walk around (its
    // top is walkable only where an agent can climb onto it).
    void AddSolidBox(const Vector3& min, const Vector3& max, uint8_t area = kNavAreaWalkable);
    // A flat (or gently tilted) convex polygon in either winding; it is made to
    // face up. Fewer than three points is refused with an error line.
    bool AddConvexPolygon(const std::vector<Vector3>& points, uint8_t area = kNavAreaWalkable);
    // The top of a hex prism centred at topCenter. outerRadius is centre to
    // corner; at yaw 0 a corner points along +x (flat sides toward +z and -z), at
    // yaw 30 a corner points along +z.
    void AddHexTop(const Vector3& topCenter, float outerRadius, float yawDegrees = 0.0f,
                   uint8_t area = kNavAreaWalkable);
    // Re-marks the area inside the volume (by default: not walkable).
    bool AddConvexVolume(const std::vector<Vector3>& outline, float minY, float maxY,
                         uint8_t area = kNavAreaNotWalkable);
    // A not-walkable prism that agents keep their radius from, as from the
    // edge of the walkable surface: land standing in water.
    bool AddSolidVolume(const std::vector<Vector3>& outline, float minY, float maxY);
    // The mesh's tiles also cover this box (on the ground plane), so that a
    // surface added inside it later goes in by rebuilding tiles.
    void CoverBounds(const Vector3& min, const Vector3& max);
    // The corners of a hex top as AddHexTop lays them out.
    static std::vector<Vector3> HexCorners(const Vector3& topCenter, float outerRadius,
                                           float yawDegrees);

    void Clear();
    bool IsEmpty() const { return _areas.empty(); }
    int VertexCount() const { return static_cast<int>(_vertices.size() / 3); }
    int TriangleCount() const { return static_cast<int>(_areas.size()); }
    // x, y, z per vertex, as Recast reads them.
    const std::vector<float>& Vertices() const { return _vertices; }
    const std::vector<int>& Indices() const { return _indices; }
    const std::vector<uint8_t>& TriangleAreas() const { return _areas; }
    const std::vector<NavConvexVolume>& ConvexVolumes() const { return _volumes; }
    // Bounds of all triangles; false when there are none.
    bool Bounds(Vector3& min, Vector3& max) const;
    // Bounds of the triangles and of every covered box: what a build tiles.
    bool BuildBounds(Vector3& min, Vector3& max) const;

private:
    int AddVertex(const Vector3& v);
    static bool IsValidArea(uint8_t area);

    std::vector<float> _vertices;
    std::vector<int> _indices;
    std::vector<uint8_t> _areas;
    std::vector<NavConvexVolume> _volumes;
    bool _hasCover = false;
    Vector3 _coverMin{0.0f};
    Vector3 _coverMax{0.0f};
};

}  // namespace engine
