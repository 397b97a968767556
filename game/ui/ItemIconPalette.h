#pragma once
#include <string>

#include "engine/core/Math.h"

namespace game {

// The colours item icons are drawn in. Item definitions name a procedural
// icon only; every screen that shows items paints it with the same colour.
class ItemIconPalette {
public:
    // The icon's colour, or fallback for an icon without one of its own.
    static engine::Color ColorOf(const std::string& icon, const engine::Color& fallback);
};

}  // namespace game
