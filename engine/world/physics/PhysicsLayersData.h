#pragma once
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/physics/CollisionLayers.h"

namespace engine {

// Two layers, by name, whose colliders do not interact.
struct PhysicsLayerPair {
    std::string a;
    std::string b;

    static void Reflect(TypeBuilder& t) {
        t.Field("a", &PhysicsLayerPair::a).Field("b", &PhysicsLayerPair::b);
    }
};

// The physics set-up of the game, read from "Engine/Physics Layers": the layer
// names (the index in the list is the layer number, empty names leave a layer
// unnamed), the layer pairs that do not interact, whether queries find
// triggers unless told otherwise, and gravity.
class PhysicsLayersData : public Asset {
public:
    static constexpr const char* kResourcePath = "Engine/Physics Layers";

    std::vector<std::string> layerNames;
    std::vector<PhysicsLayerPair> ignoredPairs;
    bool isQueryingTriggers = true;
    Vector3 gravity{0, -9.81f, 0};

    static void Reflect(TypeBuilder& t) {
        t.Field("layerNames", &PhysicsLayersData::layerNames)
            .Field("ignoredPairs", &PhysicsLayersData::ignoredPairs)
            .Field("isQueryingTriggers", &PhysicsLayersData::isQueryingTriggers)
            .Field("gravity", &PhysicsLayersData::gravity);
    }

    // Drops names past the 32nd and repeated names, each with an error line.
    void OnLoaded() override;
    // Names the layers of a table and turns off the ignored pairs; a pair
    // naming an unknown layer is reported and skipped.
    void ApplyTo(CollisionLayers& layers) const;
    // The engine's own names, for a game without the asset: Default,
    // TransparentFX, Ignore Raycast, Water (4) and UI (5).
    static void ApplyBuiltIn(CollisionLayers& layers);
};

}  // namespace engine
