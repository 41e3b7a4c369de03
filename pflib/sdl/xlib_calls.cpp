// Finding the engine's few Xlib calls through SDL's loader.
#include "pflib/sdl/xlib_calls.h"

#if VORPELUND_X11
#include <SDL2/SDL_loadso.h>
#include <SDL2/SDL_syswm.h>
#endif

namespace sdlbackend {

#if VORPELUND_X11

const XlibCalls& Xlib() {
    // Looked up once, on the first call. The library is never unloaded, since the pointers stay in
    // use until the program ends.
    static const XlibCalls calls = [] {
        XlibCalls c;
        if (void* xlib = SDL_LoadObject("libX11.so.6")) {
            // A name that isn't found yields null for that pointer alone, so callers test the ones
            // they need, as WindowCover::Watch does.
            c.getImage = reinterpret_cast<XlibCalls::GetImage>(SDL_LoadFunction(xlib, "XGetImage"));
            c.setHandler =
                reinterpret_cast<XlibCalls::SetErrorHandler>(SDL_LoadFunction(xlib, "XSetErrorHandler"));
            c.sync = reinterpret_cast<XlibCalls::Sync>(SDL_LoadFunction(xlib, "XSync"));
            c.getGeometry = reinterpret_cast<XlibCalls::GetGeometry>(SDL_LoadFunction(xlib, "XGetGeometry"));
            c.internAtom = reinterpret_cast<XlibCalls::InternAtom>(SDL_LoadFunction(xlib, "XInternAtom"));
            c.getProperty =
                reinterpret_cast<XlibCalls::GetProperty>(SDL_LoadFunction(xlib, "XGetWindowProperty"));
            c.free = reinterpret_cast<XlibCalls::Free>(SDL_LoadFunction(xlib, "XFree"));
            c.selectInput = reinterpret_cast<XlibCalls::SelectInput>(SDL_LoadFunction(xlib, "XSelectInput"));
            c.getWindowAttributes = reinterpret_cast<XlibCalls::GetWindowAttributes>(
                SDL_LoadFunction(xlib, "XGetWindowAttributes"));
        }
        // Without the error handler and the sync the whole table is emptied, even of calls that
        // were found: Xlib's default handler ends the process on an error.
        if (!c.setHandler || !c.sync) {
            c = XlibCalls();
        }
        return c;
    }();
    return calls;
}

bool XWindowOf(SDL_Window* window, ::Display*& display, Window& xwindow) {
    SDL_SysWMinfo info;
    // SDL fills the struct only if the caller has set its version first.
    SDL_VERSION(&info.version);
    // The x11 member may be read only when SDL runs on X11. On false, display and xwindow are left
    // untouched.
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return true;
}

#endif

} // namespace sdlbackend
