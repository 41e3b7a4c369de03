// Calls from the engine to the page around it (web/page.js).
#include "pflib/sdl/browser.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace sdlbackend {

void TellPage(const char* call, const char* text) {
#if defined(__EMSCRIPTEN__)
    // clang-format off
    EM_ASM({
        const f = Module[UTF8ToString($0)];
        if (typeof f === "function") {
            f($1 ? UTF8ToString($1) : undefined);
        }
    }, call, text);
    // clang-format on
#else
    (void)call;
    (void)text;
#endif
}

} // namespace sdlbackend
