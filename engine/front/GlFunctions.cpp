/*
 * Looks up each listed OpenGL function through SDL. A missing one does not stop the loop, so the
 * rest still get their pointers, but only the first is logged.
 */
#include "engine/front/GlFunctions.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace engine::gl {

// Needs a current context.
bool LoadFunctions() {
    bool isComplete = true;
#define TIDEHOLD_GL_LOAD(type, name)                                                          \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name));                               \
    if (!name && isComplete) {                                                                 \
        Log::Error(std::string("OpenGL: the context has no ") + #name + "; nothing is drawn"); \
        isComplete = false;                                                                    \
    }
    TIDEHOLD_GL_FUNCTIONS(TIDEHOLD_GL_LOAD)
#undef TIDEHOLD_GL_LOAD
    return isComplete;
}

}  // namespace engine::gl
