// How a drawn frame reaches the window: swapped, or copied in parts out of a back buffer that is never
// swapped and so keeps the whole picture; and what the back buffer then holds for the next frame.
#pragma once

#include "pflib/sdl/letterbox.h"

#include <SDL2/SDL_video.h>

#include <vector>

namespace sdlbackend {

// What a present did, and what the renderer must do next.
struct PresentVerdict {
    bool copied = false;    // copied out of the kept back buffer, not swapped
    bool drawWhole = false; // the back buffer may be new or short of the picture: draw the next frame whole
    bool visible = false;   // anyone can see the window (a swap of a hidden one says nothing of vsync)
};

class Presenter {
  public:
    // With the window's context current: finds how this window system can present.
    void Setup(SDL_Window* window);
    void Forget() { *this = Presenter(); }
    // A swap that waits for the display leaves a new back buffer each frame; copies do not wait.
    void SetVsync(bool on) { mVsync = on; }

    // How many presents ago the back buffer's picture was shown: 1 when it holds the last frame (redraw
    // only what changed since), 0 when nothing is known of it (draw the frame whole).
    int BackBufferAge() const { return KeepsPicture() ? 1 : 0; }

    // Presents the given parts of a drawable of w by h pixels (GL rows from the bottom), or all of it when
    // parts is null.
    PresentVerdict Present(int w, int h, const std::vector<PresentRect>* parts);

    // For the damage check: the window's pixels of a drawable rectangle (GL rows from the bottom) as RGBA
    // rows from the bottom, read from the X server. False where that cannot be done.
    bool ReadWindow(int x, int y, int w, int h, std::vector<unsigned char>& rgba) const;

  private:
    bool KeepsPicture() const { return mCopySubBuffer != nullptr && !mVsync; }
    void FindCopySubBuffer();

    SDL_Window* mWindow = nullptr;
    bool mVsync = false;
    int mPresentedW = 0; // the drawable size of the last present
    int mPresentedH = 0;
    void* mGlxDisplay = nullptr; // the X display and drawable of the context, for the copy
    unsigned long mGlxDrawable = 0;
    void (*mCopySubBuffer)(void*, unsigned long, int, int, int, int) = nullptr;
};

} // namespace sdlbackend
