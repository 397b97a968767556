#pragma once
#include <string>

struct SDL_Window;

namespace engine::front {

// The game's window with its OpenGL context: resizable, high-DPI aware, with
// vsync. Desktop contexts are OpenGL 3.3 core; where that is refused a GLES
// 3.0 context is tried. With SDL_VIDEODRIVER=offscreen SDL draws into an
// EGL surface without a display, so screenshots and tests work anywhere.
class Window {
public:
    struct Settings {
        std::string title = "Tidehold";
        int width = 1280;
        int height = 720;
        bool isVsync = true;
    };

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Initialises SDL video, opens the window and loads the GL functions;
    // false with an error line naming what failed.
    bool Open(const Settings& settings);
    void Close();
    bool IsOpen() const { return _window != nullptr; }

    // The size in pixels of what is drawn (larger than the window's size in
    // points on high-DPI screens).
    void DrawableSize(int& width, int& height) const;
    // Pixels per window point.
    float PixelScale() const;
    void Swap();

    SDL_Window* Handle() const { return _window; }
    void* Context() const { return _context; }
    bool IsGles() const { return _isGles; }
    // "#version 330 core" or "#version 300 es", for shader sources.
    const char* GlslVersion() const { return _isGles ? "#version 300 es\n" : "#version 330 core\n"; }
    // True when SDL runs without a display (offscreen driver).
    bool IsOffscreen() const { return _isOffscreen; }

private:
    bool CreateContext(bool isGles);

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _isGles = false;
    bool _isOffscreen = false;
    bool _ownsVideo = false;
};

}  // namespace engine::front
