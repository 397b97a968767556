#pragma once
#include "engine/core/Math.h"

struct ImDrawList;

namespace engine {
class Runtime;
}

namespace engine::front {

// Draws the canvases of a runtime with ImGui's draw lists: overlay canvases
// scaled to the window, world-space ones projected through the main camera;
// rectangles, rounded boxes, fills, procedural icons and texts with coloured
// runs, faded by their canvas groups. It also tells the canvas model the
// screen size and the camera projection each frame. It registers itself with
// the window loop (FrontEndHooks::OnImGui) and draws into the background list,
// so the developer panel's windows stay above the game's canvas.
class CanvasDrawer {
public:
    // screenSize is in pixels (the input's coordinates); the draw list is in
    // ImGui's display units.
    static void Draw(Runtime& runtime, Vector2 screenSize, ImDrawList& list);
};

}  // namespace engine::front
