// The few Xlib calls the engine makes itself (copies, reading the window back, the window-manager
// check), found at run time: SDL has Xlib loaded already, and the game links none of it.
#pragma once

#include <SDL2/SDL_video.h>

// The copies and the damage check read and write through X; a browser has none.
#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
#define VORPELUND_X11 1
#include <X11/Xlib.h>
#else
#define VORPELUND_X11 0
#endif

namespace sdlbackend {

#if VORPELUND_X11

struct XlibCalls {
    using GetImage = XImage* (*)(::Display*, Window, int, int, unsigned, unsigned, unsigned long, int);
    using ErrorHandler = int (*)(::Display*, XErrorEvent*);
    using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
    using Sync = int (*)(::Display*, int);
    using GetGeometry = int (*)(::Display*, Drawable, Window*, int*, int*, unsigned*, unsigned*, unsigned*,
                                unsigned*);
    using InternAtom = unsigned long (*)(::Display*, const char*, int);
    using GetProperty = int (*)(::Display*, Window, unsigned long, long, long, int, unsigned long,
                                unsigned long*, int*, unsigned long*, unsigned long*, unsigned char**);
    using Free = int (*)(void*);
    using SelectInput = int (*)(::Display*, Window, long);
    using GetWindowAttributes = int (*)(::Display*, Window, XWindowAttributes*);
    GetImage getImage = nullptr;
    GetGeometry getGeometry = nullptr;
    InternAtom internAtom = nullptr;
    GetProperty getProperty = nullptr;
    Free free = nullptr;
    SelectInput selectInput = nullptr;
    GetWindowAttributes getWindowAttributes = nullptr;
    SetErrorHandler setHandler = nullptr;
    Sync sync = nullptr;
};

// Empty (no setHandler, no sync) where Xlib cannot be found.
const XlibCalls& Xlib();

// The X display and window of an SDL window on X; false on any other window system.
bool XWindowOf(SDL_Window* window, ::Display*& display, Window& xwindow);

#endif

} // namespace sdlbackend
