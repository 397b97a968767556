/*
 * Registers the capsule collider type; Collider corrects an out-of-range direction before
 * SetShape.
 */
#include "engine/world/physics/CapsuleCollider.h"

namespace engine {

ENGINE_REGISTER_TYPE(CapsuleCollider)

}  // namespace engine
