/*
 * Turns collider shapes given in local space into world shapes ready for collision tests.
 * FromLocal applies the pose and hands the result to Sphere, Box or Capsule, which fill the core,
 * the size and the enclosing bounds together. The bounds are computed just once there, so changing
 * a shape's fields afterwards leaves them stale. Negative sizes don't reach the finished shape:
 * they are clamped to zero or taken by magnitude.
 */
#include "engine/world/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Aabb SegmentBounds(const Vector3& a, const Vector3& b, float radius) {
    return Aabb{glm::min(a, b) - Vector3(radius), glm::max(a, b) + Vector3(radius)};
}

}  // namespace

WorldShape WorldShape::Sphere(const Vector3& center, float radius) {
    WorldShape s;
    s.kind = Kind::Sphere;
    s.segmentA = s.segmentB = s.center = center;
    // A negative radius becomes zero, and so does NaN, because std::max returns its first argument
    // when the comparison fails.
    s.radius = std::max(0.0f, radius);
    s.bounds = SegmentBounds(center, center, s.radius);
    return s;
}

WorldShape WorldShape::Capsule(const Vector3& a, const Vector3& b, float radius) {
    WorldShape s;
    s.kind = Kind::Capsule;
    s.segmentA = a;
    s.segmentB = b;
    s.center = (a + b) * 0.5f;
    s.radius = std::max(0.0f, radius);
    s.bounds = SegmentBounds(a, b, s.radius);
    return s;
}

WorldShape WorldShape::Box(const Vector3& center, const Quaternion& rotation,
                           const Vector3& halfExtents) {
    WorldShape s;
    s.kind = Kind::Box;
    s.center = s.segmentA = s.segmentB = center;
    s.halfExtents = glm::max(glm::abs(halfExtents), Vector3(0));
    const Quaternion q = glm::normalize(rotation);
    s.axes = {q * Vector3(1, 0, 0), q * Vector3(0, 1, 0), q * Vector3(0, 0, 1)};
    // Extent of the rotated box along each world axis.
    Vector3 extent(0);
    // Each box axis adds its share of reach: a cube with half extents of 1 turned 45 degrees about
    // z reaches 0.707 + 0.707 = 1.414 along world x.
    for (int i = 0; i < 3; ++i) extent += glm::abs(s.axes[i]) * s.halfExtents[i];
    s.bounds = Aabb{center - extent, center + extent};
    return s;
}

WorldShape WorldShape::FromLocal(const ColliderShape& shape, const Pose& pose) {
    const Vector3 scale = glm::abs(pose.scale);
    const Quaternion rotation = glm::normalize(pose.rotation);
    auto toWorld = [&](const Vector3& local) { return pose.position + rotation * (scale * local); };

    if (const auto* sphere = std::get_if<SphereShape>(&shape)) {
        const float maxScale = std::max({scale.x, scale.y, scale.z});
        return Sphere(toWorld(sphere->center), sphere->radius * maxScale);
    }
    if (const auto* box = std::get_if<BoxShape>(&shape)) {
        return Box(toWorld(box->center), rotation, glm::abs(box->halfExtents) * scale);
    }
    const auto& capsule = std::get<CapsuleShape>(shape);
    const int axis = std::clamp(capsule.axis, 0, 2);
    const int across1 = (axis + 1) % 3;
    const int across2 = (axis + 2) % 3;
    // Scaling comes before the segment is derived, so the caps stay round: radius 0.5 and height 2
    // along y with scale (1, 3, 1) give radius 0.5, height 6 and a half segment of 3 - 0.5 = 2.5.
    const float radius = std::max(0.0f, capsule.radius) * std::max(scale[across1], scale[across2]);
    const float height = std::max(0.0f, capsule.height) * scale[axis];
    // A capsule shorter than its diameter is a sphere.
    const float halfSegment = std::max(0.0f, height * 0.5f - radius);
    Vector3 direction(0);
    direction[axis] = 1;
    direction = rotation * direction;
    const Vector3 center = toWorld(capsule.center);
    return Capsule(center - direction * halfSegment, center + direction * halfSegment, radius);
}

float WorldShape::MinHalfThickness() const {
    if (IsRounded()) return radius;
    return std::min({halfExtents.x, halfExtents.y, halfExtents.z});
}

}  // namespace engine
