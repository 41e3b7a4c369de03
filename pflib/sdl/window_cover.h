// Whether other windows wholly cover the game's, as the X server tells it (visibility reports). A
// compositing window system never reports a window covered: there the game draws as before.
#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_video.h>

namespace sdlbackend {

class WindowCover {
  public:
    static WindowCover& Instance();

    // Asks the X server to report the window's visibility; nothing on other window systems.
    void Watch(SDL_Window* window);
    bool Covered() const { return mCovered; }

  private:
    static int Filter(void* self, SDL_Event* event);

    unsigned long mXWindow = 0;
    bool mCovered = false;
};

} // namespace sdlbackend
