// Asking a Wayland compositor for frame callbacks, through the libwayland-client SDL has loaded already.
#include "pflib/sdl/compositor_frames.h"

#include <SDL2/SDL.h>

#if defined(SDL_VIDEO_DRIVER_WAYLAND) && !defined(__EMSCRIPTEN__)
#define VORPELUND_WAYLAND 1
#include <SDL2/SDL_loadso.h>
#include <SDL2/SDL_syswm.h>
#else
#define VORPELUND_WAYLAND 0
#endif

// Paces a window's pictures by the compositor's own requests. Watch ties the shared instance to a
// Wayland surface, BeforePresent sends a one-shot frame request ahead of each swap, and Done
// records the answer in mAsk and wakes the event loop. At most one request is held in mCallback at
// a time. Where Wayland is absent, Watch returns false and mAsk stays unpaced, so every picture is
// wanted at once.
struct wl_interface;

namespace sdlbackend {

namespace {

#if VORPELUND_WAYLAND
// The few client calls the frame callbacks need (the game links no Wayland library of its own).
struct WaylandCalls {
    wl_proxy* (*marshalConstructor)(wl_proxy*, uint32_t, const wl_interface*, ...) = nullptr;
    int (*addListener)(wl_proxy*, void (**)(void), void*) = nullptr;
    void (*destroy)(wl_proxy*) = nullptr;
    const wl_interface* callbackInterface = nullptr;
};

// Looked up once, on first use. The library is never unloaded, because the pointers kept here lead
// into it.
const WaylandCalls& Wayland() {
    static const WaylandCalls calls = [] {
        WaylandCalls c;
        if (void* library = SDL_LoadObject("libwayland-client.so.0")) {
            c.marshalConstructor = reinterpret_cast<decltype(c.marshalConstructor)>(
                SDL_LoadFunction(library, "wl_proxy_marshal_constructor"));
            c.addListener =
                reinterpret_cast<decltype(c.addListener)>(SDL_LoadFunction(library, "wl_proxy_add_listener"));
            c.destroy = reinterpret_cast<decltype(c.destroy)>(SDL_LoadFunction(library, "wl_proxy_destroy"));
            // This symbol is data, not a function; the loader hands back its address all the same.
            c.callbackInterface =
                static_cast<const wl_interface*>(SDL_LoadFunction(library, "wl_callback_interface"));
        }
        // All or nothing: one missing symbol clears the rest, so Watch need only test destroy.
        if (!c.marshalConstructor || !c.addListener || !c.destroy || !c.callbackInterface) {
            c = WaylandCalls();
        }
        return c;
    }();
    return calls;
}

constexpr uint32_t kSurfaceFrame = 3; // wl_surface.frame, from the core protocol

// Stands in for libwayland's table of callback events, which is read as an array of function
// pointers, so it may hold nothing else.
struct CallbackListener {
    void (*done)(void*, wl_proxy*, uint32_t);
};
#endif

} // namespace

CompositorFrames& CompositorFrames::Instance() {
    static CompositorFrames frames;
    return frames;
}

bool CompositorFrames::Watch(SDL_Window* window) {
    Forget();
#if VORPELUND_WAYLAND
    SDL_SysWMinfo info;
    // SDL reads the version to know the struct's layout, so it must be set before the query.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND ||
        !info.info.wl.surface || !Wayland().destroy) {
        return false;
    }
    mSurface = reinterpret_cast<wl_proxy*>(info.info.wl.surface);
    // Registered once and kept across windows; 0 means no event could be had, and Done then wakes
    // nobody.
    if (mWakeEvent == 0) {
        const Uint32 type = SDL_RegisterEvents(1);
        mWakeEvent = type == Uint32(-1) ? 0 : type;
    }
    mAsk.Start(true);
    mThisFrame = true;
    return true;
#else
    (void)window;
    return false;
#endif
}

void CompositorFrames::Forget() {
#if VORPELUND_WAYLAND
    // Destroying the pending request keeps Done from running for a surface no longer watched.
    if (mCallback) {
        Wayland().destroy(mCallback);
    }
#endif
    mCallback = nullptr;
    mSurface = nullptr;
    mAsk.Start(false);
    mThisFrame = true;
}

void CompositorFrames::BeforePresent(double nowMs) {
#if VORPELUND_WAYLAND
    if (!mSurface) {
        return;
    }
    const WaylandCalls& wayland = Wayland();
    if (mCallback) {
        wayland.destroy(mCallback); // given up on: its late answer is not wanted
    }
    // Goes with the swap's commit: the compositor answers once it wants the picture after this one.
    mCallback = wayland.marshalConstructor(mSurface, kSurfaceFrame, wayland.callbackInterface, nullptr);
    // Static because libwayland keeps the pointer, not a copy, until the callback fires.
    static const CallbackListener listener{&CompositorFrames::Done};
    if (mCallback) {
        wayland.addListener(
            mCallback, reinterpret_cast<void (**)(void)>(const_cast<CallbackListener*>(&listener)), this);
    }
    // With no answer to a picture presented at 5000 ms, mAsk turns silent at 5250 and wants
    // another at 6000.
    mAsk.OnPresented(nowMs);
#else
    (void)nowMs;
#endif
}

void CompositorFrames::Done(void* self, wl_proxy* callback, uint32_t /*time*/) {
#if VORPELUND_WAYLAND
    auto* frames = static_cast<CompositorFrames*>(self);
    Wayland().destroy(callback);
    // Cleared so that neither BeforePresent nor Forget destroys the same proxy twice.
    if (frames->mCallback == callback) {
        frames->mCallback = nullptr;
    }
    frames->mAsk.OnAsked();
    if (frames->mWakeEvent != 0) {
        SDL_Event wake{};
        wake.type = frames->mWakeEvent;
        SDL_PushEvent(&wake);
    }
#else
    (void)self, (void)callback;
#endif
}

} // namespace sdlbackend
