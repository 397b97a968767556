#pragma once
#include <cstdint>

namespace engine {

// The two meshes of a world, one per kind of agent: the ground (the hero on
// paths, villagers, enemies) and the water around the land (ships). Every
// surface, agent and query names its mesh.
enum class NavMeshKind : uint8_t { Ground = 0, Water = 1 };
inline constexpr int kNavMeshKindCount = 2;

}  // namespace engine
