#pragma once
#include <string>

#include "engine/world/render/Renderer.h"

namespace engine {

// A flat picture in the world, in the object's x-y plane, facing -z.
class SpriteRenderer : public Renderer {
public:
    // Id of a picture the front end generates ("Circle", "Arrow", ...).
    std::string sprite;
    Color color{1, 1, 1, 1};
    bool flipX = false;
    bool flipY = false;
    // Width and height in local units.
    Vector2 size{1, 1};

    static void Reflect(TypeBuilder& t) {
        Renderer::Reflect(t);
        t.Field("sprite", &SpriteRenderer::sprite)
            .Field("color", &SpriteRenderer::color)
            .Field("flipX", &SpriteRenderer::flipX)
            .Field("flipY", &SpriteRenderer::flipY)
            .Field("size", &SpriteRenderer::size);
    }

    Bounds WorldBounds() const override;
};

}  // namespace engine
