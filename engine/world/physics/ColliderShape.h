#pragma once
#include <array>
#include <variant>

#include "engine/core/Math.h"

namespace engine {

// Shapes are given in the collider's local space; the pose of the owning object
// (position, rotation and lossy scale) places them in the world.
struct SphereShape {
    Vector3 center{0, 0, 0};
    float radius = 0.5f;
};

struct BoxShape {
    Vector3 center{0, 0, 0};
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};
};

struct CapsuleShape {
    Vector3 center{0, 0, 0};
    float radius = 0.5f;
    // Full length from tip to tip, caps included.
    float height = 2.0f;
    // Axis the capsule runs along: 0 = x, 1 = y, 2 = z.
    int axis = 1;
};

using ColliderShape = std::variant<SphereShape, BoxShape, CapsuleShape>;

struct Pose {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
};

struct Aabb {
    Vector3 min{0, 0, 0};
    Vector3 max{0, 0, 0};

    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    Aabb Expanded(float amount) const {
        return Aabb{min - Vector3(amount), max + Vector3(amount)};
    }
};

// A shape placed in the world. Spheres are capsules whose segment is one point,
// so every test handles two kinds: rounded (segment + radius) and box.
struct WorldShape {
    enum class Kind { Sphere, Box, Capsule };

    Kind kind = Kind::Sphere;
    // Rounded shapes: the core segment and the radius around it.
    Vector3 segmentA{0, 0, 0};
    Vector3 segmentB{0, 0, 0};
    float radius = 0;
    // Boxes: centre, unit axes of the box's frame and half extents along them.
    Vector3 center{0, 0, 0};
    std::array<Vector3, 3> axes{Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)};
    Vector3 halfExtents{0, 0, 0};
    Aabb bounds;

    bool IsRounded() const { return kind != Kind::Box; }

    static WorldShape Sphere(const Vector3& center, float radius);
    static WorldShape Capsule(const Vector3& a, const Vector3& b, float radius);
    static WorldShape Box(const Vector3& center, const Quaternion& rotation,
                          const Vector3& halfExtents);
    // Places a local shape with a pose. Spheres take the largest scale axis for
    // their radius, capsules the larger of the two axes across their length;
    // negative scales count by their size.
    static WorldShape FromLocal(const ColliderShape& shape, const Pose& pose);

    // Half the thickness of the thinnest part of the shape: the longest step it
    // can take without skipping over a thin obstacle.
    float MinHalfThickness() const;
};

}  // namespace engine
