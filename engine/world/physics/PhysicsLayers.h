#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/world/physics/CollisionLayers.h"

namespace engine {

// The layer names of the current runtime (from "Engine/Physics Layers"), as
// game code looks them up.
class PhysicsLayers {
public:
    // The layer number with this name, or -1.
    static int NameToLayer(std::string_view name);
    // The name of a layer; empty for unnamed layers and numbers out of range.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names are logged and left out.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static LayerMask GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }
};

}  // namespace engine
