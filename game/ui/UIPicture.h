#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Image.h"

namespace game {

// A picture the screens swap onto an image: one of the canvas's procedural
// icons (empty for a plain rectangle) in a colour.
struct UIPicture {
    std::string icon;
    engine::Color color{1, 1, 1, 1};

    static void Reflect(engine::TypeBuilder& t) { t.Field("icon", &UIPicture::icon).Field("color", &UIPicture::color); }

    void ApplyTo(engine::Image& image) const {
        image.icon = icon;
        image.color = color;
    }
};

}  // namespace game
