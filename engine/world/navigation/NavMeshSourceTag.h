#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/navigation/NavMeshGeometry.h"
#include "engine/world/navigation/NavMeshKind.h"

namespace engine {

enum class NavSourceShape {
    BoxTop,         // the top face of a box of `size`
    HexTop,         // the top of a hex prism of outer radius `radius`
    ConvexPolygon,  // the outline `points`
    SolidBox,       // a whole box of `size` that agents walk on and around
};

// Marks the walkable surface of its object for navigation mesh builds. The
// shape is given in the object's space around `center` (the top centre for the
// flat shapes, the middle for a solid box); a build applies the object's world
// transform. Only active and enabled tags count.
class NavMeshSourceTag : public Behaviour {
public:
    NavSourceShape shape = NavSourceShape::BoxTop;
    Vector3 center{0.0f};
    Vector3 size{1.0f, 1.0f, 1.0f};
    float radius = 1.0f;
    // Extra turn of a hex about y, in degrees; at 30 a corner points along +z.
    float hexYaw = 30.0f;
    std::vector<Vector3> points;
    // Navigation area (see Navigation::GetAreaFromName): 0 walkable ground,
    // 1 not walkable, 3 water, ...
    int area = 0;
    // The mesh it belongs to: land is ground (and is cut out of the water
    // mesh), the sea is water.
    NavMeshKind meshKind = NavMeshKind::Ground;

    static void Reflect(TypeBuilder& t) {
        t.Field("shape", &NavMeshSourceTag::shape)
            .Field("center", &NavMeshSourceTag::center)
            .Field("size", &NavMeshSourceTag::size)
            .Field("radius", &NavMeshSourceTag::radius)
            .Field("hexYaw", &NavMeshSourceTag::hexYaw)
            .Field("points", &NavMeshSourceTag::points)
            .Field("area", &NavMeshSourceTag::area)
            .Field("meshKind", &NavMeshSourceTag::meshKind);
    }

    // Adds the surface, in world space, to the geometry of a build.
    void AppendTo(NavMeshGeometry& geometry) const;
    // Adds what the surface covers on the ground plane as land to keep clear
    // of: a solid volume from depth below it to headroom above it.
    void AppendFootprintTo(NavMeshGeometry& geometry, float depth, float headroom) const;
    // World bounds of the surface, active or not.
    void WorldBounds(Vector3& min, Vector3& max) const;

private:
    // The world-space outline of the surface seen from above (convex).
    std::vector<Vector3> WorldOutline() const;
    std::vector<Vector3> SolidBoxCorners() const;
};

}  // namespace engine
