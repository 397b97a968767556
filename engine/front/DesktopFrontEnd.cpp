/*
 * Runs the game in a desktop window with SDL, OpenGL and ImGui. Run calls Start, then loops until
 * a quit request or the frame limit, and ends with Stop. Each turn refreshes the drawable size,
 * feeds the waiting SDL events to the input service, advances the runtime unless it is paused,
 * draws the scene with ImGui on top, and swaps. Tools join in through the FrontEndHooks lists,
 * which are called at start, on key presses, inside the ImGui frame and at stop. The size and
 * pixel scale read at the top of a turn are what event positions and drawing rely on, so they must
 * be set first.
 */
#include "engine/front/DesktopFrontEnd.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/front/FrontEndHooks.h"
#include "engine/front/GlFunctions.h"
#include "engine/front/Screenshot.h"
#include "engine/input/InputService.h"
#include "engine/world/camera/Camera.h"

namespace engine::front {

namespace {

// Keys a tool of the front end took when they went down (the developer
// panel's F1): their repeats and releases stay away from the game too.
bool IsKeyTakenByHook(Runtime& runtime, Key key, bool isDown, bool isRepeat) {
    // Static, so a key taken at its press is still known when its repeats and release come in
    // later calls.
    static std::vector<Key> held;
    const auto at = std::find(held.begin(), held.end(), key);
    // Repeats and releases are answered from the held list alone, without asking the hooks. A
    // taken F1 press is stored, its repeats return true, and its release returns true and removes
    // it, so the next press asks the hooks again.
    if (!isDown || isRepeat) {
        const bool isTaken = at != held.end();
        if (!isDown && isTaken) held.erase(at);
        return isTaken;
    }
    // The first hook that takes the key ends the search; later hooks do not see that press.
    for (const auto& hook : FrontEndHooks::OnKeyDown())
        if (hook(runtime, key)) {
            // A second press without a release between must not add the key twice, because a
            // release removes one entry only.
            if (at == held.end()) held.push_back(key);
            return true;
        }
    return false;
}

// In order of preference: Start stops at the first one that loads.
constexpr const char* kFonts[] = {"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
                                  "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};

// Adds the service on first use, so Start and Run work with the same one.
InputService& InputOf(Runtime& runtime) {
    if (auto* input = runtime.GetService<InputService>()) return *input;
    return runtime.AddService<InputService>();
}

// Touch fingers get small ids from 1 up, the mouse being finger 0.
int FingerId(SDL_FingerID sdlId) {
    // Entries outlive the touch, so an SDL id seen again keeps its number. A new one gets the
    // highest number plus one: with 1, 2 and 3 stored, the next is 4.
    static std::unordered_map<SDL_FingerID, int> ids;
    auto it = ids.find(sdlId);
    if (it != ids.end()) return it->second;
    int next = 1;
    for (const auto& [_, id] : ids) next = std::max(next, id + 1);
    // With 65 entries stored, a new finger empties the map and numbering starts again at 1.
    if (ids.size() > 64) ids.clear(), next = 1;  // ids of long-gone touches
    return ids.emplace(sdlId, next).first->second;
}

// Sint16 reaches -32768, which divided by 32767 falls just below -1; the clamp brings it back into
// range.
float StickAxis(Sint16 value) { return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

DesktopFrontEnd::~DesktopFrontEnd() { Stop(); }

// The offscreen and dummy video drivers need no display server, so they count as a display.
// Otherwise X11 or Wayland must be announced by its variable, and an empty value counts as unset.
bool DesktopFrontEnd::HasDisplay() {
    const auto isSet = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) return true;
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

// Scancodes name physical key positions, so the result does not follow the keyboard layout. The
// range cases need Key's letters, Num1 to Num9 and F1 to F12 to be consecutive: the scancode of C
// lies 2 after A and gives Key::A + 2.
Key DesktopFrontEnd::KeyFromScancode(int scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + scancode - SDL_SCANCODE_A);
    // SDL places 0 after 9, so the zero key is left to the switch below.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + scancode - SDL_SCANCODE_1);
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + scancode - SDL_SCANCODE_F1);
    switch (scancode) {
        case SDL_SCANCODE_0: return Key::Num0;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_DELETE: return Key::Delete;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftControl;
        case SDL_SCANCODE_RCTRL: return Key::RightControl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        default: return Key::Unknown;
    }
}

bool DesktopFrontEnd::Start(Runtime& runtime, const Settings& settings) {
    if (!_window.Open(settings.window)) return false;
    // Run calls Stop after a failed Start, and Stop shuts the renderer down if the window is open,
    // so the window is closed here first.
    if (!_renderer.Initialise(_window.GlslVersion())) {
        _window.Close();
        return false;
    }
    // Gamepads are optional: a failure here leaves keyboard and mouse.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning(std::string("Gamepads are not available (") + SDL_GetError() + ")");

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini beside the player's working folder
    bool hasFont = false;
    // A font that exists but fails to load leaves hasFont false, and the next path is tried.
    for (const char* font : kFonts)
        if (!hasFont && std::filesystem::exists(font)) hasFont = io.Fonts->AddFontFromFileTTF(font, 18.0f) != nullptr;
    if (!hasFont) {
        Log::Warning("No Noto Sans or DejaVu Sans font found; texts use ImGui's built-in font");
        io.Fonts->AddFontDefault();
    }
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(_window.Handle(), _window.Context());
    ImGui_ImplOpenGL3_Init(_window.GlslVersion());
    // Set only once the context and both backends exist; HandleEvent and Stop check it before
    // touching ImGui.
    _isImGuiReady = true;

    _screenshotFolder = settings.screenshotFolder;
    // A replay that does not load does not fail the start; the game then runs on live input alone.
    if (settings.inputFile) _hasReplay = _replay.LoadFile(*settings.inputFile);
    // Makes sure the input service exists before the start hooks run.
    InputOf(runtime);
    for (const auto& hook : FrontEndHooks::OnStart()) hook(runtime);
    return true;
}

// Undoes Start in reverse and guards each part, so it can follow a failed Start and be repeated by
// the destructor. The stop hooks go first, while the ImGui context is still alive.
void DesktopFrontEnd::Stop() {
    if (_isImGuiReady) {
        for (const auto& hook : FrontEndHooks::OnStop()) hook();
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        _isImGuiReady = false;
    }
    // The controller must be closed before its SDL subsystem is quit below.
    if (_gamepad) SDL_GameControllerClose(static_cast<SDL_GameController*>(_gamepad));
    _gamepad = nullptr;
    if (_window.IsOpen()) {
        _renderer.Shutdown();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        _window.Close();
    }
}

// With a height of 1080 pixels and a scale of 2, the window point (100, 40) becomes (200, 1000).
Vector2 DesktopFrontEnd::ToScreen(float x, float y) const {
    // Window points, y down, to drawable pixels from the bottom left.
    return {x * _pixelScale, static_cast<float>(_height) - y * _pixelScale};
}

// Two separate reasons can pause the game, and it resumes only when both are cleared. If the
// player pauses with Escape and then switches windows, regaining focus clears only the focus
// reason and the game stays paused.
void DesktopFrontEnd::SetPaused(Runtime& runtime, InputService& input, bool isFocusPause, bool isPaused) {
    (isFocusPause ? _isFocusPaused : _isUserPaused) = isPaused;
    const bool shouldPause = _isFocusPaused || _isUserPaused;
    if (shouldPause == runtime.IsPaused()) return;
    // Nothing stays held while the game does not run.
    if (shouldPause) input.FeedReleaseAll();
    runtime.SetPaused(shouldPause);
}

void DesktopFrontEnd::HandleEvent(const SDL_Event& event, Runtime& runtime, InputService& input) {
    const bool isImGuiUp = _isImGuiReady;
    // ImGui sees every event before the game does, whoever ends up using it.
    if (isImGuiUp) ImGui_ImplSDL2_ProcessEvent(&event);
    const bool isMouseTaken = isImGuiUp && ImGui::GetIO().WantCaptureMouse;
    const bool isKeyboardTaken = isImGuiUp && ImGui::GetIO().WantCaptureKeyboard;
    switch (event.type) {
        case SDL_QUIT: runtime.RequestQuit(); break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED: SetPaused(runtime, input, true, true); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED: SetPaused(runtime, input, true, false); break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const Key key = KeyFromScancode(event.key.keysym.scancode);
            const bool isDown = event.type == SDL_KEYDOWN;
            // Hooks come before the built-in keys, so a taken Escape does not pause and a taken
            // F12 takes no screenshot.
            if (key != Key::Unknown && IsKeyTakenByHook(runtime, key, isDown, event.key.repeat != 0)) break;
            if (isDown && !event.key.repeat) {
                if (key == Key::Escape) SetPaused(runtime, input, false, !_isUserPaused);
                if (key == Key::F12) _isScreenshotWanted = true;
            }
            // Releases pass even while ImGui wants the keyboard; otherwise a key pressed in the
            // game would stay held there.
            if (key != Key::Unknown && !event.key.repeat && (!isKeyboardTaken || !isDown)) input.FeedKey(key, isDown);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as fingers too; their copies as mouse clicks are dropped.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            if (event.type == SDL_MOUSEBUTTONDOWN && isMouseTaken) break;  // a developer panel click
            // Releases over a panel still arrive here, so a drag begun in the game can end.
            input.FeedMouseButton(event.type == SDL_MOUSEBUTTONDOWN, ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            input.FeedMouseMove(ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions run from 0 to 1 with y down, so they scale by the drawable size and
            // need no pixel scale. At 1920 by 1080, (0.25, 0.1) becomes (480, 972).
            const Vector2 at(event.tfinger.x * static_cast<float>(_width), (1 - event.tfinger.y) * static_cast<float>(_height));
            const int id = FingerId(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) input.FeedFingerDown(id, at);
            if (event.type == SDL_FINGERMOTION) input.FeedFingerMove(id, at);
            if (event.type == SDL_FINGERUP) input.FeedFingerUp(id, at);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Only one gamepad is used at a time. Here SDL's which is a device index, while in the
            // removal event it is an instance id, hence the lookup there.
            if (!_gamepad) _gamepad = SDL_GameControllerOpen(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (_gamepad && SDL_GameControllerFromInstanceID(event.cdevice.which) == _gamepad) {
                SDL_GameControllerClose(static_cast<SDL_GameController*>(_gamepad));
                _gamepad = nullptr;
                // No more axis events come from a removed pad, so the stick is centred by hand.
                input.FeedGamepadStick({0, 0});
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            // Both axes are read from the pad rather than the event, which carries just one, so
            // the stick is fed as a pair.
            if (_gamepad) {
                auto* pad = static_cast<SDL_GameController*>(_gamepad);
                // SDL's stick y grows downward; the game's grows upward.
                input.FeedGamepadStick({StickAxis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX)),
                                        -StickAxis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY))});
            }
            break;
        default: break;
    }
}

void DesktopFrontEnd::DrawFrame(Runtime& runtime, double seconds) {
    _limbs.Apply(runtime);
    _renderer.Render(runtime, _width, _height, seconds);

    // Both backends must begin their frame before ImGui::NewFrame, which uses the display size and
    // input they supply.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    // Added before the hooks run, so what they put in the same background list lies over these
    // texts.
    _renderer.DrawWorldTexts(runtime, *ImGui::GetBackgroundDrawList(), _width, _height, _pixelScale);
    const Vector2 screen(static_cast<float>(_width), static_cast<float>(_height));
    for (const auto& hook : FrontEndHooks::OnImGui()) hook(runtime, screen);
    // Only the player's own pause shows the banner; a pause from lost focus does not.
    if (_isUserPaused) {
        const char* text = "Paused - press Escape to play";
        ImDrawList* list = ImGui::GetForegroundDrawList();
        const ImVec2 size = ImGui::CalcTextSize(text);
        const ImVec2 display = ImGui::GetIO().DisplaySize;
        // In ImGui's units, not pixels: on a 1280 by 720 display a text 200 wide starts at (540,
        // 324).
        const ImVec2 at((display.x - size.x) * 0.5f, display.y * 0.45f);
        list->AddRectFilled(ImVec2(at.x - 16, at.y - 10), ImVec2(at.x + size.x + 16, at.y + size.y + 10), IM_COL32(0, 0, 0, 150), 8);
        list->AddText(at, IM_COL32_WHITE, text);
    }
    ImGui::Render();
    gl::glViewport(0, 0, _width, _height);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// Returns the number of frames drawn in the loop, or -1 if the start failed; the extra picture
// drawn on quitting is not counted. A frame limit of 0 or less means running until a quit is
// requested.
int DesktopFrontEnd::Run(Runtime& runtime, const Settings& settings) {
    if (!Start(runtime, settings)) {
        Stop();
        return -1;
    }
    InputService& input = InputOf(runtime);
    const bool isOffscreen = _window.IsOffscreen();
    // Read after Start, so loading time does not count in the first step.
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    double seconds = 0;
    int frame = 0;
    while (!runtime.IsQuitRequested() && (settings.frames <= 0 || frame < settings.frames)) {
        // Must precede the events, whose positions are converted with this size and scale.
        _window.DrawableSize(_width, _height);
        _pixelScale = _window.PixelScale();
        Camera::SetScreenSize(_width, _height);
        SDL_Event event;
        while (SDL_PollEvent(&event)) HandleEvent(event, runtime, input);

        const Uint64 now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
        // Offscreen runs use a fixed step, so game time does not depend on how fast the machine
        // draws.
        if (isOffscreen) dt = settings.offscreenDeltaSeconds;
        // Caps the step after a stall: with a limit of 0.1, a three-second hang advances the game
        // by 0.1 seconds.
        dt = std::clamp(dt, 0.0f, settings.maxDeltaSeconds);
        // While paused, neither the replay nor the drawing clock moves, though the frame is still
        // drawn. The time counter was already updated above, so resuming brings no jump. The
        // replay feeds its input before the frame that reads it.
        if (!runtime.IsPaused()) {
            if (_hasReplay) _replay.Advance(input, dt);
            runtime.Frame(dt);
            seconds += dt;
        }
        if (runtime.IsQuitRequested()) {
            // A run that ends before its last frame (the bot done, the window
            // closed) still leaves the screenshot it was asked for.
            if (settings.screenshotFile) {
                DrawFrame(runtime, seconds);
                Screenshot::Save(*settings.screenshotFile, _width, _height);
            }
            break;
        }
        DrawFrame(runtime, seconds);
        ++frame;
        // The counter has already been raised: with a limit of 3, it reads 3 after the third
        // drawing.
        const bool isLast = settings.frames > 0 && frame >= settings.frames;
        // Pictures are saved before Swap, because the back buffer's contents are undefined after
        // it.
        if (isLast && settings.screenshotFile) Screenshot::Save(*settings.screenshotFile, _width, _height);
        if (_isScreenshotWanted) {
            _isScreenshotWanted = false;
            Screenshot::Save(Screenshot::NextFileName(_screenshotFolder), _width, _height);
        }
        _window.Swap();
    }
    Stop();
    return frame;
}

}  // namespace engine::front
