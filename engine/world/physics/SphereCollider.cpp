/*
 * Registers the sphere collider type, whose shape and fields are defined in the header.
 */
#include "engine/world/physics/SphereCollider.h"

namespace engine {

ENGINE_REGISTER_TYPE(SphereCollider)

}  // namespace engine
