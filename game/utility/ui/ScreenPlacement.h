#pragma once
#include "engine/ui/RectTransform.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

// Where a panel that follows a world object goes so that it sits beside the
// object instead of over the hero. All rects share one 2D space (a canvas
// or the viewport scaled to the screen), y up.
class ScreenPlacement {
public:
    // Room left between the hero and the panel, as a fraction of the hero's height.
    static constexpr float kGapFraction = 0.15f;
    // The hero's box as the camera sees it: its feet up to this height, this wide.
    static constexpr float kHeroHeight = 2.0f;
    static constexpr float kHeroWidth = 1.0f;

    // The panel's rect moved off the hero: unchanged when it does not cover
    // the hero's rect; else beside the hero on the side away from it, then
    // the other side, then above, then below, the first that fits inside
    // area; when none fits, the one that least leaves it, pushed inside.
    static engine::Rect Beside(const engine::Rect& panel, const engine::Rect& hero,
                               const engine::Rect& area);

    // The hero's rect in a canvas of canvasSize laid over the camera's view,
    // origin at the canvas centre (the space of a screen-space panel's
    // anchored positions).
    static engine::Rect HeroRectInCanvas(const engine::Transform& hero,
                                         const engine::Camera& camera,
                                         const engine::Vector2& canvasSize);
};

}  // namespace game
