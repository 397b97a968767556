/*
 * Turns an element name or a slider fraction into a pixel confirmed by the canvas hit test. A
 * lookup by name yields the element; the point search then lays out the canvases, maps the
 * element's world corners to the screen and raycasts the candidates. A candidate counts only when
 * the graphic it hits belongs to the element's own subtree. No state is kept between calls, so a
 * returned point holds for the layout it was computed from.
 */
#include "bot/ButtonLocator.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasEventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace bot {

namespace {

// Climbs the parent chain from the hit graphic, because a ray may meet a button's label or icon
// instead of the button's own object.
bool IsSelfOrChild(const engine::GameObject& object, const engine::GameObject& root) {
    for (const engine::Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (&t->GetGameObject() == &root) return true;
    return false;
}

// Overlay canvases already use pixels as world units, so x and y are copied; other canvases are
// projected, and a failed projection is passed on as false.
bool ToScreen(const engine::Canvas& canvas, const engine::Vector3& world, engine::Vector2& screen) {
    if (canvas.IsOverlay()) {
        screen = engine::Vector2(world.x, world.y);
        return true;
    }
    return engine::Canvas::WorldToScreen(world, screen);
}

}  // namespace

engine::Button* ButtonLocator::Find(const std::string& name) {
    for (engine::Button* button : engine::Runtime::Current().FindObjectsOfType<engine::Button>())
        if (button->GetGameObject().Name() == name && button->IsInteractable()) return button;
    return nullptr;
}

engine::GameObject* ButtonLocator::FindElement(const std::string& name) {
    // Buttons go first, so an interactable one wins over a plain element sharing its name.
    if (engine::Button* button = Find(name)) return &button->GetGameObject();
    for (engine::RectTransform* rect :
         engine::Runtime::Current().FindObjectsOfType<engine::RectTransform>()) {
        engine::GameObject& object = rect->GetGameObject();
        // A button that is not interactable cannot be pressed, whatever its name.
        if (object.Name() == name && !object.GetComponent<engine::Button>()) return &object;
    }
    return nullptr;
}

bool ButtonLocator::TapPoint(engine::Button& button, engine::Vector2& screen) {
    return TapPoint(button.GetGameObject(), screen);
}

bool ButtonLocator::TapPoint(engine::GameObject& element, engine::Vector2& screen) {
    engine::RectTransform* rect = element.GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
    if (!rect || !canvas) return false;
    // Placed as the hit test will place it: an element switched on this
    // frame is laid out only after the updates.
    engine::LayoutRebuilder::RebuildAllCanvases();
    const std::array<engine::Vector3, 4> corners = rect->WorldCorners();
    // Corners 0 and 2 are opposite, so their mean is the centre. Each later try lies a quarter of
    // the way to a corner: centre x 100 and corner x 60 give (300 + 60) / 4 = 90.
    const engine::Vector3 center = (corners[0] + corners[2]) * 0.5f;
    // The centre first, then points toward each corner, for a button partly
    // covered by another element.
    const std::array<engine::Vector3, 5> tries = {
        center, (center * 3.0f + corners[0]) * 0.25f, (center * 3.0f + corners[1]) * 0.25f,
        (center * 3.0f + corners[2]) * 0.25f, (center * 3.0f + corners[3]) * 0.25f};
    const engine::Vector2 size = engine::Canvas::ScreenSize();
    for (const engine::Vector3& world : tries) {
        engine::Vector2 point;
        if (!ToScreen(*canvas, world, point)) continue;
        if (point.x < 0 || point.y < 0 || point.x > size.x || point.y > size.y) continue;
        engine::Graphic* hit = engine::CanvasEventSystem::Current().Raycast(point);
        // A covered candidate only moves the search on to the next one; screen is written on
        // success alone, so a false return leaves the caller's value untouched.
        if (hit && IsSelfOrChild(hit->GetGameObject(), element)) {
            screen = point;
            return true;
        }
    }
    return false;
}

bool ButtonLocator::SliderPoint(engine::Slider& slider, float fraction, engine::Vector2& screen) {
    engine::GameObject& element = slider.GetGameObject();
    engine::RectTransform* rect = element.GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
    if (!rect || !canvas || !element.IsActiveInHierarchy() || !slider.IsInteractable())
        return false;
    engine::LayoutRebuilder::RebuildAllCanvases();
    const std::array<engine::Vector3, 4> c = rect->WorldCorners();
    float f = engine::Clamp01(fraction);
    using Direction = engine::Slider::Direction;
    // The track is measured from its left or bottom edge, so reversed directions flip the
    // fraction. Right to left at 0.25 gives f = 0.75; on a track from x 100 to 300 that is x 250.
    if (slider.direction == Direction::RightToLeft || slider.direction == Direction::TopToBottom)
        f = 1 - f;
    const bool isVertical =
        slider.direction == Direction::BottomToTop || slider.direction == Direction::TopToBottom;
    // Corners: bottom-left, top-left, top-right, bottom-right.
    const engine::Vector3 start = isVertical ? (c[0] + c[3]) * 0.5f : (c[0] + c[1]) * 0.5f;
    const engine::Vector3 end = isVertical ? (c[1] + c[2]) * 0.5f : (c[3] + c[2]) * 0.5f;
    engine::Vector2 point;
    if (!ToScreen(*canvas, start + (end - start) * f, point)) return false;
    const engine::Vector2 size = engine::Canvas::ScreenSize();
    if (point.x < 0 || point.y < 0 || point.x > size.x || point.y > size.y) return false;
    // Just one point is tried, unlike in TapPoint, since moving along the track would set another
    // value.
    engine::Graphic* hit = engine::CanvasEventSystem::Current().Raycast(point);
    if (!hit || !IsSelfOrChild(hit->GetGameObject(), element)) return false;
    screen = point;
    return true;
}

}  // namespace bot
