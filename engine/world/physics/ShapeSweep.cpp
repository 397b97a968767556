#include "engine/world/physics/ShapeSweep.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/world/physics/Collision.h"

namespace engine::collision {

namespace {

constexpr float kNone = std::numeric_limits<float>::max();
// Box against box is tested at most this many times along the sweep.
constexpr int kMaxBoxSamples = 64;

// Part of the displacement after which a point first touches a rounded shape
// (segment a-b, radius); the point starts outside it.
float PointVsRounded(const Vector3& origin, const Vector3& displacement, float length,
                     const Vector3& a, const Vector3& b, float radius) {
    float distance = 0;
    Vector3 normal;
    if (!Raycast(WorldShape::Capsule(a, b, radius), origin, displacement / length, length, distance,
                 normal))
        return kNone;
    return distance / length;
}

// Where the inside of moving segment p0-p1 first comes within `radius` of the
// inside of segment q0-q1. Contacts at an end of either are found by the point
// casts; parallel segments always meet at an end first.
float InteriorContact(const Vector3& p0, const Vector3& p1, const Vector3& displacement,
                      const Vector3& q0, const Vector3& q1, float radius) {
    const Vector3 u = p1 - p0, v = q1 - q0;
    Vector3 n = glm::cross(u, v);
    const float nLength = glm::length(n);
    if (nLength <= 1e-6f * std::max(1.0f, glm::length(u) * glm::length(v))) return kNone;
    n /= nLength;
    // The lines' distance changes linearly with the move.
    const float start = glm::dot(p0 - q0, n);
    const float rate = glm::dot(displacement, n) * (start >= 0 ? -1.0f : 1.0f);
    const float gap = std::abs(start) - radius;
    if (gap <= 0 || rate <= 0) return kNone;
    const float t = gap / rate;
    if (t > 1) return kNone;
    float s = 0, w = 0;
    const Vector3 offset = displacement * t;
    ClosestSegmentParameters(p0 + offset, p1 + offset, q0, q1, s, w);
    if (s <= 0 || s >= 1 || w <= 0 || w >= 1) return kNone;
    return t;
}

// Moving segment p0-p1 against the rounded shape q0-q1 with `radius` (the sum
// of both shapes' radii).
float SegmentVsRounded(const Vector3& p0, const Vector3& p1, const Vector3& displacement,
                       float length, const Vector3& q0, const Vector3& q1, float radius) {
    float best = std::min(PointVsRounded(p0, displacement, length, q0, q1, radius),
                          PointVsRounded(p1, displacement, length, q0, q1, radius));
    if (p0 == p1) return best;
    // The still segment's ends against the moving one, seen from the mover.
    best = std::min(best, PointVsRounded(q0, -displacement, length, p0, p1, radius));
    if (q0 != q1) {
        best = std::min(best, PointVsRounded(q1, -displacement, length, p0, p1, radius));
        best = std::min(best, InteriorContact(p0, p1, displacement, q0, q1, radius));
    }
    return best;
}

// A rounded shape against a box: its core against the box grown by its
// radius, which is three slabs (the box grown along one axis) and twelve
// rounded edges.
float RoundedVsBox(const WorldShape& moving, const Vector3& displacement, float length,
                   const WorldShape& box) {
    const float r = moving.radius;
    const Vector3& p0 = moving.segmentA;
    const Vector3& p1 = moving.segmentB;
    const Vector3 direction = displacement / length;
    if (p0 == p1) {
        // A point that misses the box grown by the radius on every side misses
        // its rounded form too: most sweeps end here.
        WorldShape grown = box;
        grown.halfExtents += Vector3(r);
        float distance = 0;
        Vector3 normal;
        // Rays that start inside a box do not hit it: near a corner the point
        // may lie in the grown box and still outside the rounded one.
        const Vector3 offset = p0 - box.center;
        bool isInsideGrown = true;
        for (int i = 0; i < 3; ++i)
            isInsideGrown =
                isInsideGrown && std::abs(glm::dot(offset, box.axes[i])) <= grown.halfExtents[i];
        if (!isInsideGrown && !Raycast(grown, p0, direction, length, distance, normal))
            return kNone;
    }
    float best = kNone;
    for (int axis = 0; axis < 3; ++axis) {
        WorldShape slab = box;
        slab.halfExtents[axis] += r;
        for (const Vector3* end : {&p0, &p1}) {
            float distance = 0;
            Vector3 normal;
            if (Raycast(slab, *end, direction, length, distance, normal))
                best = std::min(best, distance / length);
            if (p0 == p1) break;
        }
    }
    const Vector3& h = box.halfExtents;
    for (int axis = 0; axis < 3; ++axis) {
        const int i = (axis + 1) % 3, j = (axis + 2) % 3;
        for (float si : {-1.0f, 1.0f}) {
            for (float sj : {-1.0f, 1.0f}) {
                const Vector3 mid =
                    box.center + box.axes[i] * (h[i] * si) + box.axes[j] * (h[j] * sj);
                const Vector3 along = box.axes[axis] * h[axis];
                best = std::min(best, SegmentVsRounded(p0, p1, displacement, length, mid - along,
                                                       mid + along, r));
            }
        }
    }
    return best;
}

// Two boxes: overlap tests at steps of half the thinner one's thinnest part.
float BoxVsBox(const WorldShape& moving, const Vector3& displacement, float length,
               const WorldShape& target) {
    const float step =
        std::max(1e-3f, std::min(moving.MinHalfThickness(), target.MinHalfThickness()));
    const int samples = std::clamp(static_cast<int>(std::ceil(length / step)), 1, kMaxBoxSamples);
    for (int k = 1; k <= samples; ++k) {
        const float t = static_cast<float>(k) / samples;
        if (Overlaps(Translated(moving, displacement * t), target)) return t;
    }
    return kNone;
}

Vector3 ContactPoint(const WorldShape& moved, const WorldShape& target, const Vector3& normal) {
    if (moved.IsRounded())
        return ClosestPointOnSegment(moved.segmentA, moved.segmentB, target.center) -
               normal * moved.radius;
    return ClosestPointOnBox(moved, target.center);
}

}  // namespace

WorldShape Translated(const WorldShape& shape, const Vector3& offset) {
    WorldShape s = shape;
    s.segmentA += offset;
    s.segmentB += offset;
    s.center += offset;
    s.bounds.min += offset;
    s.bounds.max += offset;
    return s;
}

bool Sweep(const WorldShape& moving, const Vector3& displacement, const WorldShape& target,
           SweepHit& hit) {
    if (Overlaps(moving, target)) {
        hit = SweepHit{0, Separate(moving, target).normal, moving.center, true};
        hit.point = ContactPoint(moving, target, hit.normal);
        return true;
    }
    const float length = glm::length(displacement);
    if (!(length > 1e-7f) || !std::isfinite(length)) return false;
    // Quick reject: the boxes around the path and the target do not meet.
    Aabb path = moving.bounds;
    path.min = glm::min(path.min, path.min + displacement);
    path.max = glm::max(path.max, path.max + displacement);
    if (!path.Overlaps(target.bounds)) return false;

    float t = kNone;
    if (moving.IsRounded() && target.IsRounded())
        t = SegmentVsRounded(moving.segmentA, moving.segmentB, displacement, length,
                             target.segmentA, target.segmentB, moving.radius + target.radius);
    else if (moving.IsRounded())
        t = RoundedVsBox(moving, displacement, length, target);
    else if (target.IsRounded())
        t = RoundedVsBox(target, -displacement, length, moving);  // the target comes to the box
    else
        t = BoxVsBox(moving, displacement, length, target);
    if (t == kNone || t > 1) return false;
    const WorldShape moved = Translated(moving, displacement * t);
    hit.fraction = t;
    hit.normal = Separate(moved, target).normal;
    hit.point = ContactPoint(moved, target, hit.normal);
    hit.isStartOverlap = false;
    return true;
}

}  // namespace engine::collision
