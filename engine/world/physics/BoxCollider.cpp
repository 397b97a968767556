/*
 * Registers the box collider type, whose shape stores half of size.
 */
#include "engine/world/physics/BoxCollider.h"

namespace engine {

ENGINE_REGISTER_TYPE(BoxCollider)

}  // namespace engine
