#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Button;
}

namespace bot {

// Finds where on the screen a player would tap to press a canvas button:
// the button must be active, interactable and, at the chosen point, the
// topmost thing the canvas hit test finds (the button or one of its
// children), so a tap there reaches it and nothing covering it.
class ButtonLocator {
public:
    // The first such button named name, or null.
    static engine::Button* Find(const std::string& name);
    // A screen point (pixels) that presses the button; false when no point
    // of it is free to tap (covered, off screen, not laid out).
    static bool TapPoint(engine::Button& button, engine::Vector2& screen);
};

}  // namespace bot
