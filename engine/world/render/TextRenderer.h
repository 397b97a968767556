#pragma once
#include <string>

#include "engine/world/render/Renderer.h"

namespace engine {

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

// Text in the world (floating damage numbers, labels), in the object's x-y
// plane, read from -z. Lines are separated by '\n'.
class TextRenderer : public Renderer {
public:
    std::string text;
    Color color{1, 1, 1, 1};
    // Height of one line in local units.
    float fontSize = 1;
    TextAlignment alignment = TextAlignment::Center;

    static void Reflect(TypeBuilder& t) {
        Renderer::Reflect(t);
        t.Field("text", &TextRenderer::text)
            .Field("color", &TextRenderer::color)
            .Field("fontSize", &TextRenderer::fontSize)
            .Field("alignment", &TextRenderer::alignment);
    }

    void SetAlpha(float alpha) { color.w = alpha; }
    // An estimate from the line count and the longest line, for culling.
    Bounds WorldBounds() const override;
};

}  // namespace engine
