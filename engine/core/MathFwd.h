#pragma once
// The names of the engine's vector, quaternion and colour types (Math.h) for
// headers that only pass them by reference: GLM's declarations without its
// definitions. Files that make, read or compute with them include Math.h.
#define GLM_FORCE_XYZW_ONLY
#include <glm/fwd.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;
// Red, green, blue, alpha in [0, 1].
using Color = glm::vec4;

}  // namespace engine
