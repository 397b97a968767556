/*
 * Collects triangles with their area numbers, plus separate volumes and cover bounds, as input for
 * a navigation mesh build. The box, polygon and hex helpers all end in AddTriangle, while AddMesh
 * appends indexed data directly; both keep three indices and one area per triangle, so those
 * arrays must grow together. Winding matters: a triangle that runs clockwise seen from above faces
 * up. Malformed shapes are logged and skipped, but a triangle with an unknown area is kept as
 * plain walkable. Cover bounds widen BuildBounds without adding any surface.
 */
#include "engine/world/navigation/NavMeshGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Twice the signed area of the outline projected on the ground plane; positive
// when the points run counter-clockwise seen from above (x right, z forward).
float SignedAreaXZ(const std::vector<Vector3>& points) {
    // The modulo joins the last point to the first. In x and z, the square (0,0), (1,0), (1,1),
    // (0,1) sums to 0 + 1 + 1 + 0 = 2, twice its area and positive for counter-clockwise.
    float sum = 0.0f;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vector3& a = points[i];
        const Vector3& b = points[(i + 1) % points.size()];
        sum += a.x * b.z - b.x * a.z;
    }
    return sum;
}

}  // namespace

// Writes the error line itself; the caller decides what follows. Triangles fall back to the
// walkable area, volumes are refused.
bool NavMeshGeometry::IsValidArea(uint8_t area) {
    if (area < kNavAreaCount || area == kNavAreaNotWalkable) return true;
    Log::Error("NavMeshGeometry: area " + std::to_string(area) + " is out of range (0.." +
               std::to_string(kNavAreaCount - 1) + " or not walkable)");
    return false;
}

int NavMeshGeometry::AddVertex(const Vector3& v) {
    _vertices.push_back(v.x);
    _vertices.push_back(v.y);
    _vertices.push_back(v.z);
    return VertexCount() - 1;
}

void NavMeshGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c,
                                  uint8_t area) {
    if (!IsValidArea(area)) area = kNavAreaWalkable;
    _indices.push_back(AddVertex(a));
    _indices.push_back(AddVertex(b));
    _indices.push_back(AddVertex(c));
    _areas.push_back(area);
}

bool NavMeshGeometry::AddMesh(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                              uint8_t area) {
    // All checks on the indices run before the first append, so a refused mesh leaves the
    // collected geometry as it was.
    if (indices.size() % 3 != 0) {
        Log::Error("NavMeshGeometry: mesh index count " + std::to_string(indices.size()) +
                   " is not a multiple of 3; mesh skipped");
        return false;
    }
    const int count = static_cast<int>(vertices.size());
    for (int index : indices) {
        if (index < 0 || index >= count) {
            Log::Error("NavMeshGeometry: mesh index " + std::to_string(index) + " is outside its " +
                       std::to_string(count) + " vertices; mesh skipped");
            return false;
        }
    }
    if (!IsValidArea(area)) area = kNavAreaWalkable;
    // Must be read before the vertices are appended. With 10 vertices already held, mesh index 2
    // is stored as 12.
    const int base = VertexCount();
    for (const Vector3& v : vertices) AddVertex(v);
    for (int index : indices) _indices.push_back(base + index);
    _areas.insert(_areas.end(), indices.size() / 3, area);
    return true;
}

// min must lie below max on x and z: swapping the two on one axis would reverse the winding and
// turn the top face down.
void NavMeshGeometry::AddBoxTop(const Vector3& min, const Vector3& max, uint8_t area) {
    const float y = max.y;
    // Clockwise seen from above: normal up.
    const Vector3 a{min.x, y, min.z}, b{min.x, y, max.z}, c{max.x, y, max.z}, d{max.x, y, min.z};
    AddTriangle(a, b, c, area);
    AddTriangle(a, c, d, area);
}

void NavMeshGeometry::AddSolidBox(const Vector3& min, const Vector3& max, uint8_t area) {
    AddBoxTop(min, max, area);
    // Corners 0 to 3 go round the bottom, and corner i + 4 lies above corner i. The top is already
    // in place, which leaves five quads.
    const Vector3 p[8] = {{min.x, min.y, min.z}, {max.x, min.y, min.z}, {max.x, min.y, max.z},
                          {min.x, min.y, max.z}, {min.x, max.y, min.z}, {max.x, max.y, min.z},
                          {max.x, max.y, max.z}, {min.x, max.y, max.z}};
    // Bottom faces down; sides face outward (each quad clockwise seen from outside).
    const int quads[5][4] = {{0, 1, 2, 3}, {0, 4, 5, 1}, {1, 5, 6, 2}, {2, 6, 7, 3}, {3, 7, 4, 0}};
    for (const auto& q : quads) {
        AddTriangle(p[q[0]], p[q[1]], p[q[2]], area);
        AddTriangle(p[q[0]], p[q[2]], p[q[3]], area);
    }
}

bool NavMeshGeometry::AddConvexPolygon(const std::vector<Vector3>& points, uint8_t area) {
    if (points.size() < 3) {
        Log::Error("NavMeshGeometry: convex polygon needs 3 points, got " +
                   std::to_string(points.size()) + "; skipped");
        return false;
    }
    std::vector<Vector3> ordered = points;
    // Counter-clockwise from above faces down; turn it over.
    if (SignedAreaXZ(ordered) > 0.0f) std::reverse(ordered.begin(), ordered.end());
    // Fans out from the first point, which covers the outline correctly only if it is convex. A
    // polygon of n points gives n - 2 triangles, so a hexagon gives 4.
    for (size_t i = 1; i + 1 < ordered.size(); ++i) {
        AddTriangle(ordered[0], ordered[i], ordered[i + 1], area);
    }
    return true;
}

void NavMeshGeometry::AddHexTop(const Vector3& topCenter, float outerRadius, float yawDegrees,
                                uint8_t area) {
    AddConvexPolygon(HexCorners(topCenter, outerRadius, yawDegrees), area);
}

std::vector<Vector3> NavMeshGeometry::HexCorners(const Vector3& topCenter, float outerRadius,
                                                 float yawDegrees) {
    std::vector<Vector3> corners;
    corners.reserve(6);
    // With yaw 0 and radius 1, corner 0 lies at x + 1 and corner 1 at x + 0.5, z - 0.866. That
    // order is clockwise from above, so AddConvexPolygon keeps it.
    for (int i = 0; i < 6; ++i) {
        // Left-handed: a positive yaw turns +x toward -z, so corners are laid out
        // clockwise from above as the angle grows.
        const float radians = glm::radians(yawDegrees + 60.0f * static_cast<float>(i));
        corners.push_back({topCenter.x + outerRadius * std::cos(radians), topCenter.y,
                           topCenter.z - outerRadius * std::sin(radians)});
    }
    return corners;
}

bool NavMeshGeometry::AddConvexVolume(const std::vector<Vector3>& outline, float minY, float maxY,
                                      uint8_t area) {
    // Written as a negation so that a NaN height is refused too.
    if (outline.size() < 3 || !(maxY > minY)) {
        Log::Error(
            "NavMeshGeometry: convex volume needs 3 outline points and maxY > minY; "
            "skipped");
        return false;
    }
    // No fallback to walkable here, unlike for triangles: the volume is dropped.
    if (!IsValidArea(area)) return false;
    _volumes.push_back({outline, minY, maxY, area, false});
    return true;
}

bool NavMeshGeometry::AddSolidVolume(const std::vector<Vector3>& outline, float minY, float maxY) {
    // The early return matters: after a refusal, back() would be an earlier volume, or nothing at
    // all.
    if (!AddConvexVolume(outline, minY, maxY, kNavAreaNotWalkable)) return false;
    _volumes.back().isSolid = true;
    return true;
}

// The corners may come in any order, as they are sorted per axis. The first call sets the bounds
// and later ones grow them; the flag is set last because both lines above it read it.
void NavMeshGeometry::CoverBounds(const Vector3& min, const Vector3& max) {
    _coverMin = _hasCover ? glm::min(_coverMin, glm::min(min, max)) : glm::min(min, max);
    _coverMax = _hasCover ? glm::max(_coverMax, glm::max(min, max)) : glm::max(min, max);
    _hasCover = true;
}

void NavMeshGeometry::Clear() {
    _vertices.clear();
    _indices.clear();
    _areas.clear();
    _volumes.clear();
    // Clearing the flag is enough, since the old cover bounds are not read while it is false.
    _hasCover = false;
}

// Counts only vertices that a triangle uses; volumes play no part. Without triangles min and max
// stay untouched.
bool NavMeshGeometry::Bounds(Vector3& min, Vector3& max) const {
    if (_indices.empty()) return false;
    min = Vector3(std::numeric_limits<float>::max());
    // lowest() is the most negative float; min() would be a tiny positive one and give a wrong
    // maximum for geometry at negative coordinates.
    max = Vector3(std::numeric_limits<float>::lowest());
    for (int index : _indices) {
        const Vector3 v{_vertices[index * 3], _vertices[index * 3 + 1], _vertices[index * 3 + 2]};
        min = glm::min(min, v);
        max = glm::max(max, v);
    }
    return true;
}

bool NavMeshGeometry::BuildBounds(Vector3& min, Vector3& max) const {
    // Cover bounds alone are not enough: without a triangle there is nothing to build.
    if (!Bounds(min, max)) return false;
    if (_hasCover) {
        min = glm::min(min, _coverMin);
        max = glm::max(max, _coverMax);
    }
    return true;
}

}  // namespace engine
