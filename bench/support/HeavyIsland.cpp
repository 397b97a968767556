/*
 * Multiplies the trees, rocks and collectables of a running level so that a benchmark can measure
 * a heavier scene. Populate finds the level through its LevelController, gathers the tile
 * positions, then walks the scenery and the collectables and adds copies beside the originals.
 * Spot places each copy from the original's number and the copy's number alone, with no random
 * draw, so equal input gives equal placement.
 */
#include "bench/support/HeavyIsland.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/PrefabLibrary.h"
#include "game/controllers/LevelController.h"

namespace benchsupport {

namespace {

// The running level: the level manager's copy of the first level prefab.
engine::GameObject* FindLevel(engine::Runtime& runtime) {
    // Null when there is no level controller, which Populate handles in the same way as a missing
    // island.
    game::LevelController* level = runtime.FindObjectOfType<game::LevelController>();
    return level ? &level->GetGameObject() : nullptr;
}

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The k-th extra spot for the n-th original: a tile chosen by a fixed stride,
// and a point on a small ring around its centre.
engine::Vector3 Spot(const std::vector<engine::Vector3>& tiles, int n, int k, float height) {
    // The modulo needs at least one tile, which Populate checks first. With 100 tiles, original 2
    // and copy 3 give 14 + 39 = 53, so the copy goes to tile 53.
    const engine::Vector3 tile = tiles[static_cast<size_t>(n * 7 + k * 13) % tiles.size()];
    const float angle = static_cast<float>(k) * 2.39996f;  // the golden angle spreads the ring
    // The radius cycles through 0.25, 0.30, 0.35 and 0.40 as k grows, so copy 5 sits at 0.30.
    const float radius = 0.25f + 0.05f * static_cast<float>(k % 4);
    return {tile.x + radius * std::cos(angle), height, tile.z + radius * std::sin(angle)};
}

}  // namespace

int HeavyIsland::Populate(engine::Runtime& runtime, int factor) {
    engine::GameObject* level = FindLevel(runtime);
    engine::Transform* tilesRoot = level ? level->GetTransform().Find("Outside/Driftwood Isle/Tiles") : nullptr;
    engine::Transform* scenery = level ? level->GetTransform().Find("Outside/Driftwood Isle/Scenery") : nullptr;
    engine::Transform* collectables = level ? level->GetTransform().Find("Outside/Collectables") : nullptr;
    if (!tilesRoot || !scenery || !collectables || tilesRoot->ChildCount() == 0) {
        engine::Log::Error(
            "Benchmark: the running level with Driftwood Isle's Tiles and Scenery and its Collectables is "
            "missing");
        return 0;
    }
    std::vector<engine::Vector3> tiles;
    for (size_t i = 0; i < tilesRoot->ChildCount(); ++i)
        tiles.push_back(tilesRoot->GetChild(i)->Position());

    int added = 0;
    int n = 0;
    // Trees and rocks: new instances of the shipped prefabs beside the originals.
    std::vector<engine::Transform*> originals;
    // The children are listed before any copying, because the copies are parented to scenery too
    // and a live walk would go on to copy them as well.
    for (size_t i = 0; i < scenery->ChildCount(); ++i) originals.push_back(scenery->GetChild(i));
    for (engine::Transform* original : originals) {
        const std::string& name = original->GetGameObject().Name();
        const char* prefab = StartsWith(name, "Tree")   ? "prefabs/Tree"
                             : StartsWith(name, "Rock") ? "prefabs/Rock"
                                                        : nullptr;
        // Other scenery is left as it is and takes no number n, so it does not shift the placement
        // of later copies.
        if (!prefab) continue;
        const engine::GameObject* templateRoot = engine::PrefabLibrary::Load(prefab);
        if (!templateRoot) continue;
        // The original counts as the first of the factor, so k starts at 1: a factor of 3 adds two
        // copies, and a factor of 1 or less adds none.
        for (int k = 1; k < factor; ++k, ++added) {
            engine::GameObject* copy =
                runtime.Instantiate(*templateRoot, Spot(tiles, n, k, original->Position().y),
                                    original->Rotation(), scenery);
            copy->SetName(name + " copy " + std::to_string(k));
        }
        ++n;
    }
    // Collectables: copies of the island's holders, each with its pooled item.
    originals.clear();
    for (size_t i = 0; i < collectables->ChildCount(); ++i)
        originals.push_back(collectables->GetChild(i));
    // n carries on from the trees and rocks instead of restarting, so the collectables continue
    // the same tile pattern. Here the object in the scene is itself the template, where the
    // scenery used a prefab.
    for (engine::Transform* original : originals) {
        for (int k = 1; k < factor; ++k, ++added) {
            engine::GameObject* copy = runtime.Instantiate(
                original->GetGameObject(), Spot(tiles, n, k, original->Position().y),
                original->Rotation(), collectables);
            copy->SetName(original->GetGameObject().Name() + " copy " + std::to_string(k));
        }
        ++n;
    }
    return added;
}

}  // namespace benchsupport
