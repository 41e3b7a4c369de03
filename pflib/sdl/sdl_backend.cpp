// Starting and stopping the backend's parts of SDL.
#include "pflib/sdl/sdl_backend.h"

#include "app/pflib.h"
#include "pflib/sdl/browser.h"
#include "pflib/sdl/display.h"
#include "pflib/sdl/sound_mixer.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace sdlbackend {

namespace {

// Whether the X server DISPLAY names answers at all, asked through Xlib as SDL loads it.
bool XServerAnswers() {
    void* xlib = SDL_LoadObject("libX11.so.6");
    if (!xlib) {
        return false;
    }
    using Open = void* (*)(const char*);
    using Close = int (*)(void*);
    auto open = reinterpret_cast<Open>(SDL_LoadFunction(xlib, "XOpenDisplay"));
    auto close = reinterpret_cast<Close>(SDL_LoadFunction(xlib, "XCloseDisplay"));
    void* display = open && close ? open(nullptr) : nullptr;
    if (display) {
        close(display);
    }
    SDL_UnloadObject(xlib);
    return display != nullptr;
}

bool gFramesLater = false;

} // namespace

bool FramesLater() {
    return gFramesLater;
}

void SetFramesLater(bool later) {
    gFramesLater = later;
}

void EndEngine() {
    TWindowManager::GetInstance()->DestroyAllWindows();
    if (!Shutdown()) {
        // The audio device is held by its sound server: the process ends without its exit handlers,
        // whose flushes could wait on the device as well.
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(0);
    }
}

bool StartVideo(std::string& why) {
    // Mesa's software rasteriser wakes one thread per core for every frame, which for a 640 by 480 picture
    // costs more than the drawing (in game at rest: 66 % of a core with 15 threads, 47 % with 2, 42 % with
    // 1). Two keep a fullscreen picture fluid. Only that renderer reads this, and the player's own setting
    // stays.
    setenv("LP_NUM_THREADS", "2", 0);
    // The window's X11 class and Wayland app id are the desktop entry's id, so the desktop matches the
    // window to its menu entry and icon. This SDL reads them from the environment at its start.
    setenv("SDL_VIDEO_X11_WMCLASS", "io.github.vorpelund.Vorpelund", 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", "io.github.vorpelund.Vorpelund", 0);
    // Only the drivers of a desktop the player can see: left to itself SDL would fall back to its
    // window-less drivers, and the game would run where nobody sees it. SDL_VIDEODRIVER still rules.
    // (A page has its canvas, and no display variables.)
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!kInBrowser && (!asked || !*asked)) {
        const bool x11 = SDL_getenv("DISPLAY") && *SDL_getenv("DISPLAY");
        const bool wayland = SDL_getenv("WAYLAND_DISPLAY") && *SDL_getenv("WAYLAND_DISPLAY");
        if (!x11 && !wayland) {
            why = "no display to open: neither DISPLAY nor WAYLAND_DISPLAY is set";
            return false;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 && wayland ? "x11,wayland" : x11 ? "x11" : "wayland");
    }
    // A puzzle left open must not keep the screen awake, nor turn off the desktop's compositor.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The name the desktop's volume mixer shows for the game's sound.
    SDL_SetHint(SDL_HINT_APP_NAME, "Vorpelund");
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
        return true;
    }
    const char* display = SDL_getenv("DISPLAY");
    const bool onX11 = display && *display && (!asked || !*asked || std::strcmp(asked, "x11") == 0);
    // A busy X server can refuse one connection and take the next: while it answers, try twice more
    // before telling the player the game cannot start.
    for (int attempt = 0; attempt < 2 && onX11 && XServerAnswers(); ++attempt) {
        SDL_Delay(100);
        if (SDL_Init(SDL_INIT_VIDEO) == 0) {
            return true;
        }
    }
    // Say which: a server that is not there, or one that answered and still could not be used (an X
    // screen without an active output, say).
    const std::string error = SDL_GetError();
    if (onX11) {
        why = XServerAnswers() ? "the X server at DISPLAY=" + std::string(display) +
                                     " answered but its screen cannot be used: " + error
                               : "no X server answers at DISPLAY=" + std::string(display) + ": " + error;
    } else {
        why = "cannot open a display: " + error;
    }
    return false;
}

void StartAudio() {
    // A page may start sound only after the player's first press, when the event pump opens it.
    if (!kInBrowser) {
        SoundMixer::Instance().Open();
    }
}

bool Shutdown() {
    Display::Instance().Close();
    // A sound server that stopped answering holds SDL's audio: then it is left to the process's end.
    const Uint32 left = SoundMixer::Instance().Close() ? 0 : Uint32(SDL_INIT_AUDIO);
    // The video subsystem is left to the end of the process. SDL wakes a waiting event loop from other
    // threads by sending an X event to the window over a connection of its own, and a wake-up that raced
    // with the window's making or its end is answered with an X error that waits unread on that
    // connection; closing it at quit would hand the error to Xlib's default handler, which ends a game
    // that quit cleanly with status 1. The process's end closes the connections without reading them.
    SDL_QuitSubSystem(SDL_WasInit(0) & ~(SDL_INIT_VIDEO | left));
    return left == 0;
}

} // namespace sdlbackend
