/*
 * Turns a shape given in object space into world-space input for a mesh build. AppendTo adds it as
 * surface: flat shapes go in as one polygon from WorldOutline, a solid box as twelve triangles
 * over SolidBoxCorners. AppendFootprintTo instead reduces the shape to its hull on the ground
 * plane and adds that as a solid volume, with its height range taken from WorldBounds. The methods
 * keep no state, so each call reads the current transform.
 */
#include "engine/world/navigation/NavMeshSourceTag.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/world/navigation/Navigation.h"

namespace engine {

ENGINE_REGISTER_TYPE(NavMeshSourceTag)

namespace {

float WorldYaw(const Transform& transform) {
    const Vector3 forward = transform.Forward();
    return glm::degrees(std::atan2(forward.x, forward.z));
}

// Positive when the path o, a, b turns from +x toward +z, zero when the three lie in line: (0,0),
// (1,0), (0,1) in x and z gives 1.
float Cross(const Vector3& o, const Vector3& a, const Vector3& b) {
    return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
}

// The convex hull of the points on the ground plane (monotone chain).
std::vector<Vector3> HullXZ(std::vector<Vector3> points) {
    std::sort(points.begin(), points.end(), [](const Vector3& a, const Vector3& b) {
        return a.x < b.x || (a.x == b.x && a.z < b.z);
    });
    // Too few points for an area; AppendFootprintTo drops such an outline, as it does the two
    // points left when all lie in line.
    if (points.size() < 3) return points;
    std::vector<Vector3> hull(points.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    // The way back starts from the last point of the first chain. The bound lower keeps the pops
    // from eating into that finished chain.
    for (size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0.0f) --k;
        hull[k++] = points[i - 1];
    }
    // The second chain ends on the point the first began with, so the repeat is dropped.
    hull.resize(k - 1);
    return hull;
}

}  // namespace

std::vector<Vector3> NavMeshSourceTag::SolidBoxCorners() const {
    const Transform& transform = GetTransform();
    const Vector3 half = size * 0.5f;
    std::vector<Vector3> corners;
    corners.reserve(8);
    for (int i = 0; i < 8; ++i) {
        // The bit order is fixed by the index table in AppendTo: for a size of 2, corner 6 is (-1,
        // 1, 1).
        const Vector3 local{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                            (i & 4) ? half.z : -half.z};
        corners.push_back(transform.TransformPoint(center + local));
    }
    return corners;
}

std::vector<Vector3> NavMeshSourceTag::WorldOutline() const {
    const Transform& transform = GetTransform();
    const Vector3 half = size * 0.5f;
    const Vector3 c = center;
    switch (shape) {
        case NavSourceShape::BoxTop:
            return {transform.TransformPoint({c.x - half.x, c.y, c.z - half.z}),
                    transform.TransformPoint({c.x - half.x, c.y, c.z + half.z}),
                    transform.TransformPoint({c.x + half.x, c.y, c.z + half.z}),
                    transform.TransformPoint({c.x + half.x, c.y, c.z - half.z})};
        case NavSourceShape::HexTop: {
            // A hex stays regular and level: the larger ground scale sets its radius, so radius 1
            // at scale (2, 1, 3) becomes 3, and only the object's yaw is added to hexYaw, not its
            // tilt.
            const Vector3 scale = glm::abs(transform.LossyScale());
            return NavMeshGeometry::HexCorners(transform.TransformPoint(center),
                                               radius * std::max(scale.x, scale.z),
                                               hexYaw + WorldYaw(transform));
        }
        case NavSourceShape::ConvexPolygon: {
            std::vector<Vector3> world;
            world.reserve(points.size());
            for (const Vector3& p : points) world.push_back(transform.TransformPoint(center + p));
            return world;
        }
        case NavSourceShape::SolidBox:
            return HullXZ(SolidBoxCorners());
    }
    return {};
}

void NavMeshSourceTag::AppendFootprintTo(NavMeshGeometry& geometry, float depth,
                                         float headroom) const {
    // Heights come from the full shape, since the hull drops corners and their y with them. A flat
    // top at y 2 with depth 10 and headroom 1.8 gives a volume from -8 to 3.8.
    Vector3 min, max;
    WorldBounds(min, max);
    // A polygon given in content may not be convex or wound either way; its
    // hull is what it covers of the water.
    const std::vector<Vector3> outline = HullXZ(WorldOutline());
    if (outline.size() < 3) return;
    geometry.AddSolidVolume(outline, min.y - depth, max.y + headroom);
}

void NavMeshSourceTag::WorldBounds(Vector3& min, Vector3& max) const {
    const std::vector<Vector3> outline =
        shape == NavSourceShape::SolidBox ? SolidBoxCorners() : WorldOutline();
    // A polygon without points shrinks to its centre, so the bounds are still set.
    min = max = outline.empty() ? GetTransform().TransformPoint(center) : outline.front();
    for (const Vector3& p : outline) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
}

void NavMeshSourceTag::AppendTo(NavMeshGeometry& geometry) const {
    const uint8_t code = Navigation::ToMeshArea(area, "NavMeshSourceTag '" + Name() + "'");
    if (shape != NavSourceShape::SolidBox) {
        if (!geometry.AddConvexPolygon(WorldOutline(), code)) {
            Log::Error("NavMeshSourceTag '" + Name() + "': polygon left out of the mesh");
        }
        return;
    }
    // Faces wound clockwise seen from outside, so their normals point out.
    // Corner i has +x for bit 0, +y for bit 1, +z for bit 2. Each face's
    // (b - a) x (c - a) points out of the box; the top's points up.
    std::vector<int> indices = {2, 6, 7, 2, 7, 3,   // top
                                0, 1, 5, 0, 5, 4,   // bottom
                                0, 4, 6, 0, 6, 2,   // -x
                                1, 3, 7, 1, 7, 5,   // +x
                                0, 2, 3, 0, 3, 1,   // -z
                                4, 5, 7, 4, 7, 6};  // +z
    const Vector3 s = GetTransform().LossyScale();
    // Only an odd number of negative axes mirrors: (-1, 1, 1) needs the swap, while (-1, -1, 1) is
    // a half turn and keeps the winding. The swap makes 2, 6, 7 into 2, 7, 6.
    if (s.x * s.y * s.z < 0.0f) {
        // A mirroring scale turns faces inside out.
        for (size_t i = 0; i < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
    }
    geometry.AddMesh(SolidBoxCorners(), indices, code);
}

}  // namespace engine
