/*
 * Measures the gap between two world shapes and finds where a ray enters one. Separate picks a
 * routine by whether each shape is rounded or a box: rounded shapes are reduced to the nearest
 * points of their core segments with the radii taken off afterwards, and two boxes go through a
 * separating-axis test. Overlaps puts a cheap bounds check before that, while Raycast dispatches
 * on the shape's kind. Box work is done in the box's own frame, which relies on its axes being
 * unit length and at right angles. The functions keep no state between calls.
 */
#include "engine/world/physics/Collision.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::collision {

namespace {

constexpr float kEpsilon = 1e-6f;

// Any unit vector at right angles to v (v need not be unit).
Vector3 AnyPerpendicular(const Vector3& v) {
    const Vector3 other = std::abs(v.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    const Vector3 c = glm::cross(v, other);
    const float len = glm::length(c);
    return len > kEpsilon ? c / len : Vector3(0, 1, 0);
}

Vector3 ToBoxLocal(const WorldShape& box, const Vector3& p) {
    const Vector3 d = p - box.center;
    return Vector3(glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2]));
}

float DistanceToBoxSquared(const WorldShape& box, const Vector3& p) {
    const Vector3 local = ToBoxLocal(box, p);
    // Just the part beyond the faces counts: with half extents of 1, local point (3, 0.5, 0)
    // leaves (2, 0, 0) and a squared distance of 4. Anywhere inside the result is zero.
    const Vector3 outside = glm::max(glm::abs(local) - box.halfExtents, Vector3(0));
    return glm::dot(outside, outside);
}

// Point of segment a-b nearest to the box. The distance along the segment is
// convex, so a golden-section search converges to it.
Vector3 SegmentPointNearestBox(const WorldShape& box, const Vector3& a, const Vector3& b) {
    if (glm::dot(b - a, b - a) < kEpsilon * kEpsilon) return a;
    constexpr float kRatio = 0.6180339887f;
    float lo = 0, hi = 1;
    // The probes start at 0.382 and 0.618. The golden ratio makes the surviving probe land where
    // the shortened interval needs one, so each round costs a single new distance. After 28 rounds
    // the interval is about 1.4e-6 of the segment.
    float x1 = hi - kRatio * (hi - lo), x2 = lo + kRatio * (hi - lo);
    float f1 = DistanceToBoxSquared(box, a + (b - a) * x1);
    float f2 = DistanceToBoxSquared(box, a + (b - a) * x2);
    for (int i = 0; i < 28; ++i) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kRatio * (hi - lo);
            f1 = DistanceToBoxSquared(box, a + (b - a) * x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kRatio * (hi - lo);
            f2 = DistanceToBoxSquared(box, a + (b - a) * x2);
        }
    }
    const float t = (lo + hi) * 0.5f;
    // The ends themselves may be nearer when the minimum lies at a bound.
    float best = t;
    float bestValue = DistanceToBoxSquared(box, a + (b - a) * t);
    for (float end : {0.0f, 1.0f}) {
        const float v = DistanceToBoxSquared(box, a + (b - a) * end);
        if (v < bestValue) {
            bestValue = v;
            best = end;
        }
    }
    return a + (b - a) * best;
}

Separation RoundedVsRounded(const WorldShape& a, const WorldShape& b) {
    float s = 0, t = 0;
    ClosestSegmentParameters(a.segmentA, a.segmentB, b.segmentA, b.segmentB, s, t);
    const Vector3 pa = a.segmentA + (a.segmentB - a.segmentA) * s;
    const Vector3 pb = b.segmentA + (b.segmentB - b.segmentA) * t;
    const Vector3 d = pa - pb;
    const float len = glm::length(d);
    Separation result;
    // The radii come off the distance between the cores: spheres of radius 1 and 0.5 with centres
    // 2 apart have a gap of 0.5, and at 1 apart the result is -0.5.
    result.distance = len - a.radius - b.radius;
    if (len > kEpsilon) {
        result.normal = d / len;
    } else {
        // Cores cross: push across b's core, or upward for two points.
        const Vector3 axis = b.segmentB - b.segmentA;
        result.normal = glm::dot(axis, axis) > kEpsilon ? AnyPerpendicular(axis) : Vector3(0, 1, 0);
    }
    return result;
}

// Rounded shape a against box b.
Separation RoundedVsBox(const WorldShape& a, const WorldShape& box) {
    const Vector3 p = SegmentPointNearestBox(box, a.segmentA, a.segmentB);
    // A point inside the box is its own closest point, so a length near zero here means that the
    // core touches or enters the box. The direction d is then useless and the faces have to
    // decide.
    const Vector3 q = ClosestPointOnBox(box, p);
    const Vector3 d = p - q;
    const float len = glm::length(d);
    Separation result;
    if (len > kEpsilon) {
        result.distance = len - a.radius;
        result.normal = d / len;
        return result;
    }
    // The core reaches into the box: push out through the face that needs the
    // shortest move for the whole core.
    const Vector3 la = ToBoxLocal(box, a.segmentA);
    const Vector3 lb = ToBoxLocal(box, a.segmentB);
    float bestPush = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        const float lo = std::min(la[i], lb[i]);
        const float hi = std::max(la[i], lb[i]);
        // To leave through the positive face the lowest end of the core must clear it, and through
        // the negative face the highest end. For half extents (1, 2, 2) and a sphere of radius 0.5
        // at local (0.8, 0, 0), the push is 0.2 along +x, so the distance becomes -0.7.
        const float pushPositive = box.halfExtents[i] - lo;
        const float pushNegative = hi + box.halfExtents[i];
        if (pushPositive < bestPush) {
            bestPush = pushPositive;
            result.normal = box.axes[i];
        }
        if (pushNegative < bestPush) {
            bestPush = pushNegative;
            result.normal = -box.axes[i];
        }
    }
    result.distance = -(bestPush + a.radius);
    return result;
}

float ProjectedRadius(const WorldShape& box, const Vector3& axis) {
    return box.halfExtents.x * std::abs(glm::dot(box.axes[0], axis)) +
           box.halfExtents.y * std::abs(glm::dot(box.axes[1], axis)) +
           box.halfExtents.z * std::abs(glm::dot(box.axes[2], axis));
}

// Separating-axis test over the 15 axes of two boxes.
Separation BoxVsBox(const WorldShape& a, const WorldShape& b) {
    // Points from b to a, so choosing the sign of an axis by its dot product with delta gives a
    // normal that moves a away from b.
    const Vector3 delta = a.center - b.center;
    Separation best;
    best.distance = -std::numeric_limits<float>::max();
    auto testAxis = [&](Vector3 axis) {
        const float len = glm::length(axis);
        if (len < 1e-4f) return;  // parallel edges give no axis
        axis /= len;
        const float gap =
            std::abs(glm::dot(delta, axis)) - ProjectedRadius(a, axis) - ProjectedRadius(b, axis);
        // The largest gap wins: a positive one proves the boxes apart, and if all are negative it
        // is the shallowest overlap. Two cubes with half extents of 1 and centres 1.5 apart on x
        // give -0.5 on x and -2 on y, so x is kept. On a tie the axis tested earlier stays.
        if (gap > best.distance) {
            best.distance = gap;
            best.normal = glm::dot(delta, axis) >= 0 ? axis : -axis;
        }
    };
    for (int i = 0; i < 3; ++i) testAxis(a.axes[i]);
    for (int i = 0; i < 3; ++i) testAxis(b.axes[i]);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) testAxis(glm::cross(a.axes[i], b.axes[j]));
    return best;
}

bool RaySphere(const Vector3& center, float radius, const Vector3& origin, const Vector3& dir,
               float& t) {
    const Vector3 m = origin - center;
    const float c = glm::dot(m, m) - radius * radius;
    if (c <= 0) return false;  // starts inside
    const float b = glm::dot(m, dir);
    if (b > 0) return false;  // starts outside and points away
    // For a unit dir the hit solves t*t + 2*b*t + c = 0, and the smaller root is the entry. From
    // (-5, 0, 0) along +x to a unit sphere at the origin, b = -5, c = 24 and disc = 1, so t = 4.
    // With c positive and b negative the root can't lie behind the origin.
    const float disc = b * b - c;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return true;
}

bool RayCapsule(const WorldShape& s, const Vector3& origin, const Vector3& dir, float& t,
                Vector3& normal) {
    const Vector3 p = ClosestPointOnSegment(s.segmentA, s.segmentB, origin);
    if (glm::dot(origin - p, origin - p) <= s.radius * s.radius) return false;
    float best = std::numeric_limits<float>::max();
    // The side: a cylinder around the core.
    const Vector3 axisVec = s.segmentB - s.segmentA;
    const float axisLen = glm::length(axisVec);
    if (axisLen > kEpsilon) {
        const Vector3 axis = axisVec / axisLen;
        const Vector3 m = origin - s.segmentA;
        // Removing the parts along the axis turns the cylinder into a circle and leaves a
        // quadratic in t. For a ray nearly parallel to the axis qa approaches zero, so the side is
        // skipped and the end spheres alone can give the hit.
        const Vector3 dPerp = dir - axis * glm::dot(dir, axis);
        const Vector3 mPerp = m - axis * glm::dot(m, axis);
        const float qa = glm::dot(dPerp, dPerp);
        const float qb = glm::dot(mPerp, dPerp);
        const float qc = glm::dot(mPerp, mPerp) - s.radius * s.radius;
        const float disc = qb * qb - qa * qc;
        if (qa > kEpsilon && disc >= 0) {
            const float tc = (-qb - std::sqrt(disc)) / qa;
            const float along = glm::dot(m + dir * tc, axis);
            // The cylinder is endless in the quadratic, so a side hit counts just between the two
            // ends; beyond them the spheres take over.
            if (tc >= 0 && along >= 0 && along <= axisLen) best = tc;
        }
    }
    for (const Vector3& end : {s.segmentA, s.segmentB}) {
        float te = 0;
        if (RaySphere(end, s.radius, origin, dir, te) && te < best) best = te;
    }
    if (best == std::numeric_limits<float>::max()) return false;
    t = best;
    const Vector3 hit = origin + dir * t;
    // The nearest core point gives the right normal for side and caps alike. With a zero radius
    // the hit lies on the core itself, hence the fallback to the reversed ray.
    const Vector3 core = ClosestPointOnSegment(s.segmentA, s.segmentB, hit);
    const float len = glm::length(hit - core);
    normal = len > kEpsilon ? (hit - core) / len : -dir;
    return true;
}

bool RayBox(const WorldShape& box, const Vector3& origin, const Vector3& dir, float& t,
            Vector3& normal) {
    const Vector3 o = ToBoxLocal(box, origin);
    const Vector3 d(glm::dot(dir, box.axes[0]), glm::dot(dir, box.axes[1]),
                    glm::dot(dir, box.axes[2]));
    const Vector3& h = box.halfExtents;
    float tEnter = -std::numeric_limits<float>::max();
    float tExit = std::numeric_limits<float>::max();
    int entryAxis = -1;
    float entrySign = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them, so it either stays between them
        // or misses; dividing by d[i] would be meaningless.
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        float t1 = (-h[i] - o[i]) / d[i];
        float t2 = (h[i] - o[i]) / d[i];
        float sign = -1;  // entering through the negative face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1;
        }
        // The ray is inside the box once it has entered all three slabs, so the latest entry and
        // the earliest exit count. With half extents of 1, a start at (-3, 0, 0) and direction +x,
        // entry is at 2, exit at 4 and the normal is -x. A start exactly on a face with the ray
        // pointing inward counts as a hit at 0.
        if (t1 > tEnter) {
            tEnter = t1;
            entryAxis = i;
            entrySign = sign;
        }
        tExit = std::min(tExit, t2);
    }
    // Starting inside (entry behind the origin) or missing the box.
    if (entryAxis < 0 || tEnter < 0 || tEnter > tExit) return false;
    t = tEnter;
    normal = box.axes[entryAxis] * entrySign;
    return true;
}

}  // namespace

void ClosestSegmentParameters(const Vector3& p1, const Vector3& q1, const Vector3& p2,
                              const Vector3& q2, float& s, float& t) {
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    // These are squared lengths, so a segment up to about 0.001 long is treated as a point. The
    // early returns also keep a and e from being zero in the divisions below.
    if (a <= kEpsilon && e <= kEpsilon) {
        s = t = 0;
        return;
    }
    if (a <= kEpsilon) {
        s = 0;
        t = std::clamp(f / e, 0.0f, 1.0f);
        return;
    }
    const float c = glm::dot(d1, r);
    if (e <= kEpsilon) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
        return;
    }
    const float b = glm::dot(d1, d2);
    const float denom = a * e - b * b;
    // For parallel segments the denominator vanishes and many pairs are equally near, so s starts
    // at 0 and t follows from it.
    s = denom > kEpsilon ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
    t = (b * s + f) / e;
    // Once t is clamped, the old s no longer fits and is solved again for that end. For
    // (0,0,0)-(4,0,0) and (1,3,0)-(1,1,0), s = 0.25 and t = 1.5; t becomes 1 and s is recomputed
    // as 4 / 16 = 0.25.
    if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
    } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
    }
}

Vector3 ClosestPointOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    const Vector3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    if (len2 <= kEpsilon * kEpsilon) return a;
    const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

Vector3 ClosestPointOnBox(const WorldShape& box, const Vector3& p) {
    const Vector3 local = glm::clamp(ToBoxLocal(box, p), -box.halfExtents, box.halfExtents);
    return box.center + box.axes[0] * local.x + box.axes[1] * local.y + box.axes[2] * local.z;
}

Separation Separate(const WorldShape& a, const WorldShape& b) {
    if (a.IsRounded() && b.IsRounded()) return RoundedVsRounded(a, b);
    if (a.IsRounded()) return RoundedVsBox(a, b);
    if (b.IsRounded()) {
        // The routine wants the rounded shape first, so the arguments are swapped and the normal
        // is turned back to point from b to a.
        Separation s = RoundedVsBox(b, a);
        s.normal = -s.normal;
        return s;
    }
    return BoxVsBox(a, b);
}

bool Overlaps(const WorldShape& a, const WorldShape& b) {
    if (!a.bounds.Overlaps(b.bounds)) return false;
    return Separate(a, b).distance <= 0;
}

bool Raycast(const WorldShape& shape, const Vector3& origin, const Vector3& direction,
             float maxDistance, float& distance, Vector3& normal) {
    float t = 0;
    bool isHit = false;
    if (shape.kind == WorldShape::Kind::Box) {
        isHit = RayBox(shape, origin, direction, t, normal);
    } else if (shape.kind == WorldShape::Kind::Sphere) {
        isHit = RaySphere(shape.center, shape.radius, origin, direction, t);
        if (isHit) normal = glm::normalize(origin + direction * t - shape.center);
    } else {
        isHit = RayCapsule(shape, origin, direction, t, normal);
    }
    // A hit exactly at maxDistance counts. On failure distance is left untouched, but normal may
    // already hold the value of a hit that was too far away.
    if (!isHit || t > maxDistance) return false;
    distance = t;
    return true;
}

}  // namespace engine::collision
