#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/world/navigation/NavMesh.h"

namespace engine {

struct NavMeshHit {
    Vector3 position{0.0f};
    float distance = 0.0f;
    bool isHit = false;
};

// Queries on the navigation mesh of the current runtime, and the named areas
// of content. Area masks have bit n for area n; -1 is every area. Without a
// built mesh every query finds nothing.
class Navigation {
public:
    static constexpr int kAllAreas = -1;

    // The nearest mesh point within maxDistance of point.
    static bool SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance,
                               int areaMask = kAllAreas);
    // A random point of the whole mesh, from the runtime's seeded generator.
    static bool RandomPoint(Vector3& result, int areaMask = kAllAreas);
    // A random mesh point within radius of center on the ground plane.
    static bool RandomPointInCircle(const Vector3& center, float radius, Vector3& result,
                                    int areaMask = kAllAreas);
    static NavPath FindPath(const Vector3& from, const Vector3& to, int areaMask = kAllAreas);
    static NavRaycastHit Raycast(const Vector3& from, const Vector3& to, int areaMask = kAllAreas);
    static bool IsBuilt();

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
