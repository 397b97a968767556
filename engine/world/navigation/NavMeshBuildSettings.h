#pragma once
#include <cstdint>

namespace engine {

// Area numbers of walkable surfaces: 0 is the plain walkable area, 1..15 are free
// for the game (water, road, ...). A query's area mask has bit n set for area n.
inline constexpr uint8_t kNavAreaWalkable = 0;
inline constexpr uint8_t kNavAreaCount = 16;
// Marks triangles or volumes that agents must never stand on.
inline constexpr uint8_t kNavAreaNotWalkable = 0xFF;
inline constexpr uint16_t kNavAllAreas = 0xFFFF;

// How the walkable mesh is voxelised and cut into tiles. The defaults suit a world
// of hex tiles 1 m to 2 m across walked by characters about 0.4 m in radius and
// 1.8 m tall. Lengths are in world units (metres), angles in degrees.
struct NavMeshBuildSettings {
    // Voxel size on the ground plane; a third of the agent radius or less keeps
    // narrow bridges open.
    float cellSize = 0.1f;
    // Voxel size along y; steps and climb heights round to it.
    float cellHeight = 0.1f;
    // The agent the mesh is eroded for: its centre keeps this far from edges.
    float agentRadius = 0.4f;
    // Lowest ceiling an agent can walk under.
    float agentHeight = 1.8f;
    // Highest step an agent walks up, e.g. from one hex to a slightly higher one.
    float agentMaxClimb = 0.4f;
    // Steepest walkable slope.
    float agentMaxSlope = 45.0f;
    // Tile width in cells (at most 240 so a tile and its border fit a layer).
    int tileSize = 64;
    // Largest distance a simplified mesh edge strays from the voxel outline, in cells.
    float maxSimplificationError = 1.3f;
    // Walkable layers one tile may hold (bridges over ground add layers).
    int maxLayersPerTile = 8;
    // Obstacles that can be in the mesh at the same time.
    int maxObstacles = 512;
    // Tiles rebuilt per Update at most, so a burst of obstacle changes is spread
    // over frames instead of stalling one.
    int maxTileRebuildsPerUpdate = 32;
    // How far from the mesh a path end, destination or agent may be and still be
    // moved onto it: horizontally and vertically.
    float queryHorizontalRange = 1.0f;
    float queryVerticalRange = 2.0f;
};

}  // namespace engine
