#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/world/navigation/NavMesh.h"
#include "engine/world/navigation/NavMeshKind.h"

namespace engine {

struct NavMeshHit {
    Vector3 position{0.0f};
    float distance = 0.0f;
    bool isHit = false;
};

// Queries on the navigation meshes of the current runtime, and the named
// areas of content. Every query names its mesh and its area mask (bit n for
// area n); kAllAreas (-1) is every area, for a caller that means it. Without a
// built mesh of that kind every query finds nothing.
class Navigation {
public:
    static constexpr int kAllAreas = -1;
    // The plain walkable area only: what walkers and ships stand on.
    static constexpr int kWalkableAreas = 1 << kNavAreaWalkable;

    // The nearest mesh point within maxDistance of point.
    static bool SamplePosition(NavMeshKind kind, const Vector3& point, NavMeshHit& hit,
                               float maxDistance, int areaMask);
    // A random point of the whole mesh, from the runtime's seeded generator.
    static bool RandomPoint(NavMeshKind kind, Vector3& result, int areaMask);
    // A random mesh point within radius of center on the ground plane.
    static bool RandomPointInCircle(NavMeshKind kind, const Vector3& center, float radius,
                                    Vector3& result, int areaMask);
    static NavPath FindPath(NavMeshKind kind, const Vector3& from, const Vector3& to, int areaMask);
    static NavRaycastHit Raycast(NavMeshKind kind, const Vector3& from, const Vector3& to,
                                 int areaMask);
    static bool IsBuilt(NavMeshKind kind);

    // "Walkable" 0, "Not Walkable" 1, "Jump" 2, "Water" 3; -1 (with an error
    // line) for any other name.
    static int GetAreaFromName(const std::string& name);
    // 1 << area for a known name, 0 for an unknown one.
    static int GetAreaMask(const std::string& name);
    // The mesh builder's area code for a content area: "Not Walkable" cuts the
    // surface out. A number outside 0..15 is refused with an error line naming
    // owner and taken as walkable ground.
    static uint8_t ToMeshArea(int area, const std::string& owner);
    static constexpr int kNotWalkableArea = 1;
};

}  // namespace engine
