#pragma once
// A small world for the navigation tests, seen from above (x right, z forward):
//
//   z=4 +------+          +------+                 +------+
//       |  A   |==bridge==|  B   |  (gap of 8 m)   |  C   |
//   z=0 +------+          +------+                 +------+
//      x=0    x=4        x=8    x=12              x=20   x=24
//
// A and B are 4 m squares joined by a 2 m wide bridge (z 1..3); C is an island
// out of reach. With the connector, a row of hex tops joins B to C.
#include <cstdint>
#include <memory>
#include <random>

#include "engine/world/navigation/NavMesh.h"
#include "engine/world/navigation/NavMeshGeometry.h"

namespace navtest {

inline constexpr float kHexRadius = 1.5f;

inline engine::NavMeshGeometry MakeWorld(bool withConnector = false) {
    engine::NavMeshGeometry geometry;
    geometry.AddBoxTop({0, -1, 0}, {4, 0, 4});
    geometry.AddBoxTop({4, -1, 1}, {8, 0, 3});
    geometry.AddBoxTop({8, -1, 0}, {12, 0, 4});
    geometry.AddBoxTop({20, -1, 0}, {24, 0, 4});
    if (withConnector) {
        // Corners along +z: neighbours along x share a full edge.
        const float step = 1.7320508f * kHexRadius;
        for (int i = 0; i < 4; ++i) {
            const float x = 12.0f + step * 0.5f + step * static_cast<float>(i);
            geometry.AddHexTop({x, 0, 2}, kHexRadius, 30.0f);
        }
    }
    return geometry;
}

// A seedable source in [0, 1) that gives the same numbers on every platform.
inline engine::NavRandom SeededRandom(uint32_t seed) {
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine] { return static_cast<float>((*engine)() >> 8) * (1.0f / 16777216.0f); };
}

inline void Settle(engine::NavMesh& mesh) {
    for (int i = 0; i < 100 && !mesh.IsUpToDate(); ++i) mesh.Update(0.02f);
}

}  // namespace navtest
