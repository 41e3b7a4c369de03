// A Wayland compositor's frame callbacks for the game's window: a picture is drawn only once the
// compositor has taken the last one and asked for the next, while the game's own passes keep their 60 Hz.
#pragma once

#include "pflib/sdl/compositor_ask.h"

#include <SDL2/SDL_video.h>

#include <cstdint>

struct wl_proxy;

namespace sdlbackend {

class CompositorFrames {
  public:
    static CompositorFrames& Instance();

    // True on Wayland: from now on the compositor's asks pace the pictures. Nothing elsewhere.
    bool Watch(SDL_Window* window);
    void Forget();

    // Whether a picture drawn now would be taken (the compositor's answers are read by SDL's event pump).
    bool Wants(double nowMs) const { return mAsk.Wants(nowMs); }
    bool Silent(double nowMs) const { return mAsk.Silent(nowMs); }
    // Decided once a frame, when the frame is handed out: whether this frame's picture is drawn.
    void Decide(double nowMs) { mThisFrame = mAsk.Wants(nowMs); }
    bool ThisFrameWanted() const { return mThisFrame; }
    // Before the picture goes to the compositor: the request to be told when it wants the next.
    void BeforePresent(double nowMs);

    // The SDL event pushed when the compositor asks (0 when none could be had): it wakes a waiting pump.
    uint32_t WakeEvent() const { return mWakeEvent; }

  private:
    static void Done(void* self, wl_proxy* callback, uint32_t time);

    CompositorAsk mAsk;
    bool mThisFrame = true;
    wl_proxy* mSurface = nullptr;
    wl_proxy* mCallback = nullptr; // the compositor's answer still to come
    uint32_t mWakeEvent = 0;
};

} // namespace sdlbackend
