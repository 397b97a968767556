#include "engine/world/render/TextRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_TYPE(TextRenderer)

namespace {
// A typical glyph of the game's font is a bit over half as wide as a line is high.
constexpr float kAdvancePerLine = 0.6f;
}  // namespace

Bounds TextRenderer::WorldBounds() const {
    size_t lines = 1, longest = 0, current = 0;
    for (char c : text) {
        if (c == '\n') {
            ++lines;
            current = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {  // count UTF-8 lead bytes only
            longest = std::max(longest, ++current);
        }
    }
    const float width = static_cast<float>(longest) * fontSize * kAdvancePerLine;
    const float height = static_cast<float>(lines) * fontSize;
    const float left = alignment == TextAlignment::Left ? 0 : alignment == TextAlignment::Right ? -width : -width / 2;
    const Bounds local{{left, -height / 2, 0}, {left + width, height / 2, 0}};
    return local.Transformed(GetTransform().LocalToWorldMatrix());
}

}  // namespace engine
