// Following the X server's visibility reports for the game's window.
#include "pflib/sdl/window_cover.h"

#include "pflib/sdl/xlib_calls.h"

#if VORPELUND_X11
#include <SDL2/SDL_syswm.h>
#endif

namespace sdlbackend {

WindowCover& WindowCover::Instance() {
    static WindowCover cover;
    return cover;
}

void WindowCover::Watch(SDL_Window* window) {
    mCovered = false;
    mXWindow = 0;
#if VORPELUND_X11
    const XlibCalls& x = Xlib();
    ::Display* display = nullptr;
    Window xwindow = 0;
    XWindowAttributes attributes{};
    if (!x.selectInput || !x.getWindowAttributes || !XWindowOf(window, display, xwindow) ||
        !x.getWindowAttributes(display, xwindow, &attributes)) {
        return;
    }
    // Added to what SDL asked for: a client's selection replaces its earlier one.
    x.selectInput(display, xwindow, attributes.your_event_mask | VisibilityChangeMask);
    mXWindow = xwindow;
    // SDL hands on X's own events only as window-system events; the filter reads them off the queue.
    SDL_SetEventFilter(&WindowCover::Filter, this);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
#else
    (void)window;
#endif
}

int WindowCover::Filter(void* self, SDL_Event* event) {
    if (event->type != SDL_SYSWMEVENT) {
        return 1;
    }
#if VORPELUND_X11
    auto* cover = static_cast<WindowCover*>(self);
    const SDL_SysWMmsg* msg = event->syswm.msg;
    if (msg && msg->subsystem == SDL_SYSWM_X11 && msg->msg.x11.event.type == VisibilityNotify &&
        msg->msg.x11.event.xvisibility.window == cover->mXWindow) {
        const bool wasCovered = cover->mCovered;
        cover->mCovered = msg->msg.x11.event.xvisibility.state == VisibilityFullyObscured;
        // Queued when the window is seen again: it wakes a pump that sleeps while no one sees the picture.
        return wasCovered && !cover->mCovered ? 1 : 0;
    }
#else
    (void)self;
#endif
    // Not queued: the game has no use for the others, and they would part runs of pointer moves.
    return 0;
}

} // namespace sdlbackend
