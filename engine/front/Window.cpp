/*
 * Brings up SDL video, a window and a GL context in that order, and takes them down in reverse.
 * Open tries desktop GL first and GLES second, makes the context current and only then loads the
 * GL functions, which need it. A failed step after video has started goes through Close, which
 * releases just what exists by then.
 */
#include "engine/front/Window.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/front/GlFunctions.h"

namespace engine::front {

Window::~Window() { Close(); }

bool Window::CreateContext(bool isGles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        isGles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, isGles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    _context = SDL_GL_CreateContext(_window);
    // Recorded even when creation fails; the GLES attempt overwrites it, so after a successful
    // Open it names the context in use.
    _isGles = isGles;
    return _context != nullptr;
}

bool Window::Open(const Settings& settings) {
    // A window that is already open is kept as it is, and the new settings are ignored.
    if (_window) return true;
    // Video only: the audio device is opened elsewhere, and a machine
    // without sound must still get its picture.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Window: video cannot start (") + SDL_GetError() + ")");
        return false;
    }
    // Set as soon as video starts, so that Close balances the start on the failure paths below
    // too.
    _ownsVideo = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    _isOffscreen = driver && std::strcmp(driver, "offscreen") == 0;

    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    _window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               settings.width, settings.height, flags);
    if (!_window) {
        Log::Error(std::string("Window: cannot be opened (") + SDL_GetError() + ")");
        Close();
        return false;
    }
    // The second attempt runs only when the first one fails.
    if (!CreateContext(false) && !CreateContext(true)) {
        Log::Error(std::string("Window: no OpenGL 3.3 or GLES 3.0 context (") + SDL_GetError() + ")");
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(_window, _context);
    // Adaptive vsync where offered, else plain vsync; without either the
    // loop's frame cap keeps the pace.
    if (settings.isVsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!settings.isVsync) SDL_GL_SetSwapInterval(0);
    if (!gl::LoadFunctions()) {
        Close();
        return false;
    }
    Log::Info(std::string("Window: ") + reinterpret_cast<const char*>(gl::glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(gl::glGetString(GL_RENDERER)) + (_isOffscreen ? " (offscreen)" : ""));
    return true;
}

// The context goes before its window and the window before the video system. Clearing each member
// lets a second call, such as the destructor's after an explicit Close, do nothing.
void Window::Close() {
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    _context = nullptr;
    if (_window) SDL_DestroyWindow(_window);
    _window = nullptr;
    if (_ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    _ownsVideo = false;
}

// Both sizes are at least 1, even with no window or a collapsed one, so callers can divide by
// them.
void Window::DrawableSize(int& width, int& height) const {
    width = height = 1;
    if (_window) SDL_GL_GetDrawableSize(_window, &width, &height);
    if (width < 1) width = 1;
    if (height < 1) height = 1;
}

// Only the widths are compared: 1280 points drawn as 2560 pixels give 2. The heights land in a
// scratch variable.
float Window::PixelScale() const {
    if (!_window) return 1;
    int points = 1, pixels = 1, h = 0;
    SDL_GetWindowSize(_window, &points, &h);
    SDL_GL_GetDrawableSize(_window, &pixels, &h);
    return points > 0 && pixels > 0 ? static_cast<float>(pixels) / static_cast<float>(points) : 1.0f;
}

void Window::Swap() {
    if (_window) SDL_GL_SwapWindow(_window);
}

}  // namespace engine::front
