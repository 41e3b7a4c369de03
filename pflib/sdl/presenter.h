// How a drawn frame reaches the window: copied in parts out of a back buffer that is never swapped and so
// keeps the whole picture, swapped where the window system tells the age of the back buffer (and takes
// the changed rectangles with the swap), or swapped whole; and what the back buffer holds for the next.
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
    // only what changed since), 0 when nothing is known of it (draw the frame whole). Asked once a frame,
    // before it is drawn.
    int BackBufferAge() const;
    // Before a frame is drawn in parts over an aged back buffer: where the window system asks for it
    // (EGL_KHR_partial_update), only these rectangles of its buffer will be drawn.
    void LimitDrawing(const std::vector<PresentRect>& parts) const;

    // Where frames are copied in parts: shows one part of the frame being drawn before the others are
    // drawn (the part under a press: its answer need not wait for the rest of the picture). The part
    // is left out of the frame's Present. False, and nothing shown, where frames are not copied.
    bool ShowFirst(int w, int h, const PresentRect& part);

    // Presents the given parts of a drawable of w by h pixels (GL rows from the bottom), or all of it when
    // parts is null.
    PresentVerdict Present(int w, int h, const std::vector<PresentRect>* parts);

    // For the damage check: the window's pixels of a drawable rectangle (GL rows from the bottom) as RGBA
    // rows from the bottom, read from the X server. False where that cannot be done.
    bool ReadWindow(int x, int y, int w, int h, std::vector<unsigned char>& rgba) const;

  private:
    enum class AgeFrom { kNothing, kGlx, kEgl };
    // Copies wait for nothing; a swap that waits for the display and says the age is better then.
    bool KeepsPicture() const { return mCopySubBuffer != nullptr && !mVsync; }
    bool Aged() const { return !KeepsPicture() && mAgeFrom != AgeFrom::kNothing; }
    // Copies rectangles of the kept back buffer to the window; a refusal is kept for the verdict.
    void Copy(const PresentRect* parts, size_t count);
    bool FindEgl();
    void FindGlx();
    // The rectangles as EGL takes them: x, y, width, height each, rows from the bottom.
    const int* Words(const std::vector<PresentRect>& parts) const;

    SDL_Window* mWindow = nullptr;
    bool mVsync = false;
    int mPresentedW = 0; // the drawable size of the last present
    int mPresentedH = 0;
    void* mGlxDisplay = nullptr; // the X display and drawable of the context, for the copy
    unsigned long mGlxDrawable = 0;
    void (*mCopySubBuffer)(void*, unsigned long, int, int, int, int) = nullptr;
    bool mCopyFailed = false; // since the last present
    AgeFrom mAgeFrom = AgeFrom::kNothing;
    void (*mGlxQueryDrawable)(void*, unsigned long, int, unsigned*) = nullptr;
    void* mEglDisplay = nullptr; // of the context, where SDL made it through EGL
    void* mEglSurface = nullptr;
    unsigned (*mEglQuerySurface)(void*, void*, int, int*) = nullptr;
    unsigned (*mSwapWithDamage)(void*, void*, const int*, int) = nullptr;  // may be null
    unsigned (*mSetDamageRegion)(void*, void*, const int*, int) = nullptr; // may be null
    mutable std::vector<int> mWords;
};

} // namespace sdlbackend
