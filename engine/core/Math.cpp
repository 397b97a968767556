/*
 * Builds, takes apart and blends rotations, and moves values by bounded steps. Angles come in and
 * go out in degrees and are radians only inside. Degenerate directions and ranges with equal ends
 * get fixed results instead of a division by zero.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace engine {

Quaternion EulerToQuaternion(const Vector3& d) {
    const Vector3 r = glm::radians(d);
    // The rightmost factor acts first on a vector. QuaternionToEuler inverts exactly this product,
    // so the two must change together.
    return glm::angleAxis(r.y, Vectors::Up) * glm::angleAxis(r.x, Vectors::Right) *
           glm::angleAxis(r.z, Vectors::Forward);
}

namespace {
// fmod keeps the sign, so -90 stays -90 and becomes 270. Values a hair below 360 become 0, so
// noise around zero does not read as a full turn.
float Wrap360(float deg) {
    float w = std::fmod(deg, 360.0f);
    if (w < 0) w += 360.0f;
    if (w >= 359.9999f) w = 0;
    return w;
}
}  // namespace

Vector3 QuaternionToEuler(const Quaternion& q) {
    // Inverse of R = Ry * Rx * Rz: read the rotated axes.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; forward = column 2, up = column 1, right = column 0.
    const float sx = -m[2][1];
    // Rounding can push the sine just past 1, where asin gives NaN.
    const float x = std::asin(std::clamp(sx, -1.0f, 1.0f));
    float y, z;
    // Both arguments of each atan2 carry the factor cos x, which fades near 90 degrees and would
    // leave only noise to read.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: fold roll into yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    // No direction, no turn.
    if (glm::dot(forward, forward) < 1e-12f) return IdentityRotation();
    const Vector3 f = glm::normalize(forward);
    Vector3 r = glm::cross(up, f);
    // An up parallel to the direction gives a zero cross product, so the z axis stands in for it,
    // and failing that the x axis becomes right.
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(Vectors::Forward, f);
    if (glm::dot(r, r) < 1e-12f) r = Vectors::Right;
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float AngleBetween(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the absolute value picks the shorter way. The cap keeps
    // rounding from pushing acos out of range.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = AngleBetween(from, to);
    if (angle <= 1e-4f) return to;
    // With 90 degrees to go and 30 allowed, t is 1/3; the cap at 1 prevents overshooting.
    const float t = std::min(1.0f, maxDegrees / angle);
    return glm::normalize(glm::slerp(from, to, t));
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    const Vector3 delta = target - current;
    const float dist = glm::length(delta);
    // Returning the target itself ends the movement exactly on it, and the second test avoids
    // dividing by almost nothing.
    if (dist <= maxDistance || dist < 1e-9f) return target;
    return current + delta / dist * maxDistance;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Works for falling ranges too: a = 10, b = 0, v = 5 gives 0.5.
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

// Relies on the default floating-point rounding mode, in which 2.5 gives 2 and 3.5 gives 4.
int RoundToEven(double v) { return static_cast<int>(std::nearbyint(v)); }

double RoundToEven(double v, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double scaled = v * scale;
    // Decide ties on the decimal text of the value, not on its binary
    // neighbour: 0.125 must round to 0.12 and 0.375 to 0.38.
    const double floorV = std::floor(scaled);
    const double frac = scaled - floorV;
    double rounded;
    if (std::abs(frac - 0.5) < 1e-9) {
        // 1.005 at two decimals scales to just under 100.5, counts as a tie and goes to the even
        // 100. For -2.5 at none, the floor -3 is odd, so it goes up to -2.
        rounded = std::fmod(floorV, 2.0) == 0.0 ? floorV : floorV + 1.0;
    } else {
        rounded = std::nearbyint(scaled);
    }
    return rounded / scale;
}

}  // namespace engine
