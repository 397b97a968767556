/*
 * Repairs a loaded layer set-up and writes it into a collision layer table. OnLoaded corrects the
 * fields in place, so a later ApplyTo finds unique names and a finite gravity. ApplyTo writes only
 * names and ignored pairs; gravity and the trigger setting are left for the caller to read.
 * ApplyBuiltIn fills the same table when there is no asset.
 */
#include "engine/world/physics/PhysicsLayersData.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

ENGINE_REGISTER_TYPE(PhysicsLayersData)

namespace {

void ClearNames(CollisionLayers& layers) {
    for (int i = 0; i < CollisionLayers::kCount; ++i) layers.SetLayerName(i, "");
}

}  // namespace

void PhysicsLayersData::OnLoaded() {
    const std::string where = "Physics layers '" + ResourcePath() + "'";
    if (layerNames.size() > CollisionLayers::kCount) {
        Log::Error(where + ": " + std::to_string(layerNames.size()) +
                   " layer names, only the first 32 are used");
        layerNames.resize(CollisionLayers::kCount);
    }
    for (size_t i = 0; i < layerNames.size(); ++i) {
        if (layerNames[i].empty()) continue;
        // Searches only the names before i, so the first holder keeps its name: with "A", "B",
        // "A", layer 2 finds layer 0 and is the one cleared.
        const auto first = std::find(layerNames.begin(), layerNames.begin() + i, layerNames[i]);
        if (first == layerNames.begin() + i) continue;
        Log::Error(where + ": layer " + std::to_string(i) + " repeats the name '" + layerNames[i] +
                   "' of layer " + std::to_string(first - layerNames.begin()) + "; left unnamed");
        // Cleared rather than erased, because erasing would shift the later names to other layer
        // numbers.
        layerNames[i].clear();
    }
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) {
        Log::Error(where + ": gravity is not a number; using (0, -9.81, 0)");
        gravity = Vector3(0, -9.81f, 0);
    }
}

void PhysicsLayersData::ApplyTo(CollisionLayers& layers) const {
    ClearNames(layers);
    const size_t count = std::min<size_t>(layerNames.size(), CollisionLayers::kCount);
    for (size_t i = 0; i < count; ++i) layers.SetLayerName(static_cast<int>(i), layerNames[i]);
    for (size_t i = 0; i < ignoredPairs.size(); ++i) {
        const PhysicsLayerPair& pair = ignoredPairs[i];
        // Pairs are resolved through the table, so the names must already be set by the loop
        // above.
        const int a = layers.NameToLayer(pair.a);
        const int b = layers.NameToLayer(pair.b);
        if (a < 0 || b < 0) {
            Log::Error("Physics layers '" + ResourcePath() + "': ignoredPairs[" + std::to_string(i) +
                       "] names an unknown layer ('" + pair.a + "', '" + pair.b + "'); skipped");
            continue;
        }
        layers.SetLayersInteract(a, b, false);
    }
}

void PhysicsLayersData::ApplyBuiltIn(CollisionLayers& layers) {
    ClearNames(layers);
    layers.SetLayerName(0, "Default");
    layers.SetLayerName(1, "TransparentFX");
    layers.SetLayerName(2, "Ignore Raycast");
    // Number 3 is passed over and stays unnamed after ClearNames.
    layers.SetLayerName(4, "Water");
    layers.SetLayerName(5, "UI");
}

}  // namespace engine
