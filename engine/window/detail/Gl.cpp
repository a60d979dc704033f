/*
 * Holds the shared function table and fills it from the driver by name.
 */
#include "engine/window/detail/Gl.h"

#include <SDL.h>

namespace engine::detail {

GlFunctions gl;

bool LoadGl(std::string& missing) {
    missing.clear();
// Looks up Clear as "glClear"; a failed lookup does not stop the rest, so `missing` names every
// absent function.
#define SURVIVAL_GL_LOAD(type, name)                                     \
    gl.name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
    if (gl.name == nullptr) missing += (missing.empty() ? "gl" : ", gl") + std::string(#name);
    SURVIVAL_GL_FUNCTIONS(SURVIVAL_GL_LOAD)
#undef SURVIVAL_GL_LOAD
    return missing.empty();
}

}  // namespace engine::detail
