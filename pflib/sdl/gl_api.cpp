// Looking up the OpenGL entry points of the current context.
#include "pflib/sdl/gl_api.h"

#include <SDL2/SDL_video.h>

#include <cstring>

namespace sdlbackend {

// Fills the one shared table from whichever context is current, so it must run after a context is
// made current and before any call through Gl(). The results also decide which drawing paths are
// open.
bool GlApi::Load(bool esContext) {
    bool complete = true;
#define VORPELUND_GL_LOAD(name)                                                                              \
    name = reinterpret_cast<decltype(name)>(SDL_GL_GetProcAddress("gl" #name));                              \
    complete = complete && name != nullptr;
    VORPELUND_GL_FUNCTIONS(VORPELUND_GL_LOAD)
#undef VORPELUND_GL_LOAD
    bool fixed = !esContext;
// On an ES context the flag starts false and stays so, even if these names are found; a miss here
// does not fail the load.
#define VORPELUND_GL_LOAD_FIXED(name)                                                                        \
    name = reinterpret_cast<decltype(name)>(SDL_GL_GetProcAddress("gl" #name));                              \
    fixed = fixed && name != nullptr;
    VORPELUND_GL_FIXED_FUNCTIONS(VORPELUND_GL_LOAD_FIXED)
#undef VORPELUND_GL_LOAD_FIXED
    fixedFunction = fixed;
    ReadBuffer = reinterpret_cast<decltype(ReadBuffer)>(SDL_GL_GetProcAddress("glReadBuffer"));
    es = esContext;
    // "OpenGL ES 3.0 ..." (WebGL 2 says so too); an OpenGL ES 2 context names its version 2.
    const char* version = complete ? reinterpret_cast<const char*>(GetString(GL_VERSION)) : nullptr;
    // The prefix is ten characters long, so version[10] is the major digit: "OpenGL ES 3.0" gives
    // '3' and passes, "OpenGL ES 2.0" gives '2' and does not.
    repeatsAnySize =
        !esContext || (version && std::strncmp(version, "OpenGL ES ", 10) == 0 && version[10] >= '3');
#if defined(__EMSCRIPTEN__)
    esShaders3 = esContext && repeatsAnySize;
#else
    esShaders3 = false;
#endif
    return complete;
}

GlApi& Gl() {
    static GlApi api;
    return api;
}

} // namespace sdlbackend
