#pragma once
#include "engine/core/Math.h"
#include "engine/world/physics/ColliderShape.h"

namespace engine::collision {

// How two shapes lie against each other: the gap between them (negative when
// they overlap, its size then the depth) and the direction that moves `a` away
// from `b` the quickest. For boxes apart the gap is a lower bound.
struct Separation {
    float distance = 0;
    Vector3 normal{0, 1, 0};
};

Separation Separate(const WorldShape& a, const WorldShape& b);
// Touching counts as overlapping.
bool Overlaps(const WorldShape& a, const WorldShape& b);

// Nearest entry of a ray (unit direction) into a shape within maxDistance. A ray
// that starts inside the shape does not hit it.
bool Raycast(const WorldShape& shape, const Vector3& origin, const Vector3& direction,
             float maxDistance, float& distance, Vector3& normal);

// Closest points of segments p1-q1 and p2-q2, as parameters along each.
void ClosestSegmentParameters(const Vector3& p1, const Vector3& q1, const Vector3& p2,
                              const Vector3& q2, float& s, float& t);
Vector3 ClosestPointOnSegment(const Vector3& a, const Vector3& b, const Vector3& p);
Vector3 ClosestPointOnBox(const WorldShape& box, const Vector3& p);

}  // namespace engine::collision
