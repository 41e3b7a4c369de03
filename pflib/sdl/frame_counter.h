// The frames-per-second counter the "fps" option shows in the top-left corner.
#pragma once

#include "pflib/sdl/draw_batch.h"

namespace sdlbackend {

class FrameCounter {
  public:
    // Counts one presented frame; the shown figure changes once a second.
    void Tick(double nowMs);
    int Shown() const { return mShown; }
    // Adds the figure as seven-segment digits on a dark plate, untextured, at the batch's current state.
    void Draw(DrawBatch& batch) const;

  private:
    double mWindowStartMs = -1.0;
    int mFrames = 0;
    int mShown = 0;
};

} // namespace sdlbackend
