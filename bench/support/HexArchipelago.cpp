/*
 * Generates a world of hex tiles as plain data and turns it into scene objects for navigation
 * surfaces. LevelOneScale fills the hex list through AddIsland, main island first, and sets the
 * corners of the sea. Create then makes one object per hex in the same order, so an index into the
 * world's hexes, such as the one FirstLockedShoreHex returns, also fits the scene's hexes.
 */
#include "bench/support/HexArchipelago.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/world/navigation/NavMeshSourceTag.h"
#include "engine/world/navigation/NavMeshSurface.h"

namespace benchsupport {

namespace {

constexpr float kSqrt3 = 1.7320508f;
// The sea lies 0.3 below the hex centres, which are at height 0.
constexpr float kSeaLevel = -0.3f;
constexpr float kSeaHalf = 45.0f;

// Axial hex coordinates to the ground plane, flat tops.
engine::Vector3 AxialCenter(int q, int r) {
    // Each step in q also shifts z by half a row. Hex (18, 7) lands at x = 27 and z = 1.732 * (7 +
    // 9) = 27.7, about 38.7 m from the middle.
    return {1.5f * static_cast<float>(q), 0.0f,
            kSqrt3 * (static_cast<float>(r) + 0.5f * static_cast<float>(q))};
}

void AddIsland(HexArchipelago& world, int centerQ, int centerR, int radius, bool isLocked,
               bool isEastRingLocked) {
    for (int q = -radius; q <= radius; ++q) {
        for (int r = -radius; r <= radius; ++r) {
            const int s = -q - r;
            // q, r and s sum to zero, and limiting all three to the radius trims the square loop
            // to a hexagon. Radius 8 keeps 217 of 289 cells.
            if (std::abs(s) > radius) continue;
            // A hex is on the outer ring when its largest coordinate equals the radius. Requiring
            // q > 0 as well picks the ring's part with x beyond the centre, 23 of 48 hexes at
            // radius 8.
            const bool isRing = std::max({std::abs(q), std::abs(r), std::abs(s)}) == radius;
            const bool isLockedHere = isLocked || (isEastRingLocked && isRing && q > 0);
            world.hexes.push_back({AxialCenter(centerQ + q, centerR + r), isLockedHere});
        }
    }
}

}  // namespace

HexArchipelago HexArchipelago::LevelOneScale() {
    HexArchipelago world;
    AddIsland(world, 0, 0, 8, false, true);
    // Outer islands near the corners of the sea, about 38 m from the middle.
    AddIsland(world, 18, 7, 4, true, false);
    AddIsland(world, -18, 25, 3, true, false);
    AddIsland(world, 18, -25, 3, true, false);
    AddIsland(world, -18, -7, 4, true, false);
    world.seaMin = {-kSeaHalf, kSeaLevel, -kSeaHalf};
    world.seaMax = {kSeaHalf, kSeaLevel, kSeaHalf};
    return world;
}

int HexArchipelago::FirstLockedShoreHex() const {
    // The main island comes first; its locked hexes are its east ring.
    for (size_t i = 0; i < hexes.size(); ++i) {
        // The test on z looks for a hex close to the x axis. In the LevelOneScale world the match
        // is q = 8, r = -4, with its centre at (12, 0, 0).
        if (hexes[i].isLocked && std::fabs(hexes[i].center.z) < 1.0f) return static_cast<int>(i);
    }
    return -1;
}

ArchipelagoScene ArchipelagoScene::Create(engine::Runtime& runtime, const HexArchipelago& world) {
    ArchipelagoScene scene;
    scene.level = runtime.CreateObject("Level");
    for (const HexArchipelago::Hex& hex : world.hexes) {
        engine::GameObject* object = runtime.CreateObject("Hex", &scene.level->GetTransform());
        object->GetTransform().SetPosition(hex.center);
        auto* tag = object->AddComponent<engine::NavMeshSourceTag>();
        tag->shape = engine::NavSourceShape::HexTop;
        tag->radius = 1.0f;
        tag->hexYaw = 0.0f;
        // A locked hex is switched off but keeps its place in scene.hexes, so the indices stay
        // aligned and it can be switched on later.
        object->SetActive(!hex.isLocked);
        scene.hexes.push_back(object);
    }
    engine::GameObject* sea = runtime.CreateObject("Sea", &scene.level->GetTransform());
    sea->GetTransform().SetPosition((world.seaMin + world.seaMax) * 0.5f);
    auto* tag = sea->AddComponent<engine::NavMeshSourceTag>();
    tag->shape = engine::NavSourceShape::BoxTop;
    tag->size = {world.seaMax.x - world.seaMin.x, 1.0f, world.seaMax.z - world.seaMin.z};
    tag->meshKind = engine::NavMeshKind::Water;
    scene.ground = scene.level->AddComponent<engine::NavMeshSurface>();
    // Both surfaces collect from the children of the level object, which is why the hexes and the
    // sea are parented to it.
    scene.ground->collectObjects = engine::NavCollectObjects::Children;
    scene.water = scene.level->AddComponent<engine::NavMeshSurface>();
    scene.water->collectObjects = engine::NavCollectObjects::Children;
    scene.water->UseWaterSettings();
    return scene;
}

}  // namespace benchsupport
