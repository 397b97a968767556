/*
 * Bounds a sprite with a flat box centred on the object's origin, half its size each way, then
 * carried to world space.
 */
#include "engine/world/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_TYPE(SpriteRenderer)

Bounds SpriteRenderer::WorldBounds() const {
    const Bounds local = Bounds::FromCenterExtents({0, 0, 0}, {size.x * 0.5f, size.y * 0.5f, 0});
    return local.Transformed(GetTransform().LocalToWorldMatrix());
}

}  // namespace engine
