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

void PrepareBrowserSound(int rate) {
#if defined(__EMSCRIPTEN__)
    // clang-format off
    EM_ASM({
        const SDL2 = Module["SDL2"] = Module["SDL2"] || {};
        if (SDL2.audioContext || typeof AudioContext === "undefined") {
            return;
        }
        try {
            SDL2.audioContext = new AudioContext({sampleRate: $0});
            autoResumeAudioContext(SDL2.audioContext);
        } catch (e) {
            SDL2.audioContext = undefined; // a rate the browser refuses: SDL converts
        }
    }, rate);
    // clang-format on
#else
    (void)rate;
#endif
}

} // namespace sdlbackend
