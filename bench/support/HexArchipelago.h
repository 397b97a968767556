#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class NavMeshSurface;
class Runtime;
}  // namespace engine

namespace benchsupport {

// A code-made world at the scale of the second level: a main island of radius
// 8 hexes and four outer islands of radius 3 and 4 (about 400 flat-topped hexes
// of outer radius 1, columns 1.5 apart, rows sqrt(3)) in a 90 x 90 m sea. The
// outer islands start locked, as behind their unlockable areas; so does the
// main island's outer ring on its east side. Until the shipped level is there
// to load, the navigation benchmarks build this.
struct HexArchipelago {
    struct Hex {
        engine::Vector3 center{0.0f};
        bool isLocked = false;
    };
    std::vector<Hex> hexes;
    engine::Vector3 seaMin{0.0f};
    engine::Vector3 seaMax{0.0f};

    static HexArchipelago LevelOneScale();
    // The first locked hex of the main island, next to unlocked land.
    int FirstLockedShoreHex() const;
};

// The archipelago as scene objects under one level object: a hex source tag per
// hex (locked ones inactive), a water tag for the sea, and a ground and a water
// surface on the level object.
struct ArchipelagoScene {
    engine::GameObject* level = nullptr;
    std::vector<engine::GameObject*> hexes;
    engine::NavMeshSurface* ground = nullptr;
    engine::NavMeshSurface* water = nullptr;

    static ArchipelagoScene Create(engine::Runtime& runtime, const HexArchipelago& world);
};

}  // namespace benchsupport
