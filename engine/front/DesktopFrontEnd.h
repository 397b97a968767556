#pragma once
#include <optional>
#include <string>

#include "engine/front/GlRenderer.h"
#include "engine/front/LimbPoser.h"
#include "engine/front/Window.h"
#include "engine/input/InputReplay.h"
#include "engine/input/Key.h"

union SDL_Event;

namespace engine {
class InputService;
class Runtime;
}  // namespace engine

namespace engine::front {

// The desktop game loop: polls the window's events into the input service,
// runs a frame of the runtime with the real time since the last one (capped),
// draws the world, then an ImGui frame that calls every FrontEndHooks::OnImGui
// hook (canvas, developer panel), and swaps.
//
// Focus loss and minimising pause the runtime (it gets no frames while paused
// and its input is released); Escape toggles the pause; F12 saves a
// screenshot into the screenshot folder. Offscreen (no display) the loop runs
// as fast as it can with the fixed frame time, so a run is repeatable.
class DesktopFrontEnd {
public:
    struct Settings {
        Window::Settings window;
        // 0: until the player quits.
        int frames = 0;
        // Saved after the last frame.
        std::optional<std::string> screenshotFile;
        // Where F12 saves.
        std::string screenshotFolder = ".";
        // Recorded input to replay (docs/input-format.md).
        std::optional<std::string> inputFile;
        // Longest frame time handed to the runtime, seconds.
        float maxDeltaSeconds = 0.1f;
        // Frame time offscreen, seconds.
        float offscreenDeltaSeconds = 1.0f / 60;
    };

    DesktopFrontEnd() = default;
    ~DesktopFrontEnd();
    DesktopFrontEnd(const DesktopFrontEnd&) = delete;
    DesktopFrontEnd& operator=(const DesktopFrontEnd&) = delete;

    // Runs the loop until quit or the frame count; returns the frames run,
    // or -1 (with an error line) when no window could be opened.
    int Run(Runtime& runtime, const Settings& settings);

    // Whether a window can be opened here: a display, or SDL's offscreen driver.
    static bool HasDisplay();
    // The engine key for an SDL scancode (Key::Unknown for keys the game does not read).
    static Key KeyFromScancode(int scancode);

    const RenderStats& Stats() const { return _renderer.Stats(); }

private:
    bool Start(Runtime& runtime, const Settings& settings);
    void Stop();
    void HandleEvent(const SDL_Event& event, Runtime& runtime, InputService& input);
    void SetPaused(Runtime& runtime, InputService& input, bool isFocusPause, bool isPaused);
    void DrawFrame(Runtime& runtime, double seconds);
    Vector2 ToScreen(float x, float y) const;

    Window _window;
    GlRenderer _renderer;
    LimbPoser _limbs;
    InputReplay _replay;
    bool _hasReplay = false;
    bool _isImGuiReady = false;
    bool _isUserPaused = false;
    bool _isFocusPaused = false;
    bool _isScreenshotWanted = false;
    std::string _screenshotFolder;
    int _width = 1, _height = 1;
    float _pixelScale = 1;
    void* _gamepad = nullptr;
};

}  // namespace engine::front
