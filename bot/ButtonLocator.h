#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Slider;
}  // namespace engine

namespace bot {

// Finds where on the screen a player would tap to press a canvas element (a
// button, a switch): the element must be active, a button among them
// interactable, and at the chosen point the element (or one of its children)
// must be the topmost thing the canvas hit test finds, so a tap there
// reaches it and nothing covering it.
class ButtonLocator {
public:
    // The first interactable button named name, or null.
    static engine::Button* Find(const std::string& name);
    // The first button named name, else the first other active canvas
    // element of that name, or null.
    static engine::GameObject* FindElement(const std::string& name);
    // A screen point (pixels) that presses the element; false when no point
    // of it is free to tap (covered, off screen, not on a canvas).
    static bool TapPoint(engine::GameObject& element, engine::Vector2& screen);
    static bool TapPoint(engine::Button& button, engine::Vector2& screen);
    // The screen point on a slider's track at fraction (0..1) of its length
    // in its direction, on the track's middle line, where a tap sets that
    // value; false when that point is covered or off screen.
    static bool SliderPoint(engine::Slider& slider, float fraction, engine::Vector2& screen);
};

}  // namespace bot
