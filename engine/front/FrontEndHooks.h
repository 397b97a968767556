#pragma once
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace engine {
class Runtime;
}

namespace engine::front {

// Where the parts of the desktop front end meet without knowing each other:
// the canvas drawer, the developer panel and the audio output register here
// (from static objects in their own files) and the window loop calls them.
struct FrontEndHooks {
    using StartHook = std::function<void(Runtime&)>;
    using StopHook = std::function<void()>;
    // Called inside the ImGui frame, after the 3D scene is drawn; the screen
    // size is in pixels.
    using ImGuiHook = std::function<void(Runtime&, Vector2 screenSize)>;
    // A key went down (not a repeat), before the game's input sees it; true
    // when the hook took the key, which the game then never sees.
    using KeyHook = std::function<bool(Runtime&, Key)>;

    static std::vector<StartHook>& OnStart() {
        static std::vector<StartHook> hooks;
        return hooks;
    }
    static std::vector<StopHook>& OnStop() {
        static std::vector<StopHook> hooks;
        return hooks;
    }
    static std::vector<ImGuiHook>& OnImGui() {
        static std::vector<ImGuiHook> hooks;
        return hooks;
    }
    static std::vector<KeyHook>& OnKeyDown() {
        static std::vector<KeyHook> hooks;
        return hooks;
    }
};

}  // namespace engine::front
