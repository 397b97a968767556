/*
 * Forwards each layer lookup to the layer table of the current runtime's physics service, which is
 * added on the first call if the runtime has none.
 */
#include "engine/world/physics/PhysicsLayers.h"

#include "engine/world/physics/PhysicsService.h"

namespace engine {

int PhysicsLayers::NameToLayer(std::string_view name) {
    return PhysicsService::Current().Layers().NameToLayer(name);
}

std::string PhysicsLayers::LayerToName(int layer) {
    return PhysicsService::Current().Layers().LayerToName(layer);
}

LayerMask PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) {
    return PhysicsService::Current().Layers().GetMask(names);
}

}  // namespace engine
