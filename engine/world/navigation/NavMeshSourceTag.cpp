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

}  // namespace

void NavMeshSourceTag::AppendTo(NavMeshGeometry& geometry) const {
    const uint8_t code = Navigation::ToMeshArea(area, "NavMeshSourceTag '" + Name() + "'");
    const Transform& transform = GetTransform();
    const Vector3 half = size * 0.5f;
    switch (shape) {
        case NavSourceShape::BoxTop: {
            const Vector3 c = center;
            const std::vector<Vector3> corners = {
                transform.TransformPoint({c.x - half.x, c.y, c.z - half.z}),
                transform.TransformPoint({c.x - half.x, c.y, c.z + half.z}),
                transform.TransformPoint({c.x + half.x, c.y, c.z + half.z}),
                transform.TransformPoint({c.x + half.x, c.y, c.z - half.z})};
            geometry.AddConvexPolygon(corners, code);
            break;
        }
        case NavSourceShape::HexTop: {
            const Vector3 scale = glm::abs(transform.LossyScale());
            geometry.AddHexTop(transform.TransformPoint(center), radius * std::max(scale.x, scale.z),
                               hexYaw + WorldYaw(transform), code);
            break;
        }
        case NavSourceShape::ConvexPolygon: {
            std::vector<Vector3> world;
            world.reserve(points.size());
            for (const Vector3& p : points) world.push_back(transform.TransformPoint(center + p));
            if (!geometry.AddConvexPolygon(world, code)) {
                Log::Error("NavMeshSourceTag '" + Name() + "': polygon left out of the mesh");
            }
            break;
        }
        case NavSourceShape::SolidBox: {
            std::vector<Vector3> corners;
            corners.reserve(8);
            for (int i = 0; i < 8; ++i) {
                const Vector3 local{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                                    (i & 4) ? half.z : -half.z};
                corners.push_back(transform.TransformPoint(center + local));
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
            const Vector3 s = transform.LossyScale();
            if (s.x * s.y * s.z < 0.0f) {
                // A mirroring scale turns faces inside out.
                for (size_t i = 0; i < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
            }
            geometry.AddMesh(corners, indices, code);
            break;
        }
    }
}

}  // namespace engine
