// The fullscreen keys: presses merged, at most one switch at a time and a few a second.
//
// A switch waits for the window manager (tens of milliseconds). A burst of presses worked off one by one
// would keep the game from its input, and from a close, for as long as the burst took to type.
#pragma once

namespace sdlbackend {

class FullscreenToggle {
  public:
    // The least time between two switches.
    static constexpr double kGapMs = 250.0;

    void Press() { mPending = !mPending; }
    // Whether to switch now (once per frame at most); an even number of presses since the last switch
    // cancels out.
    bool Due(double nowMs) {
        if (!mPending || (mSwitched && nowMs - mLastMs < kGapMs)) {
            return false;
        }
        mPending = false;
        mSwitched = true;
        mLastMs = nowMs;
        return true;
    }

  private:
    bool mPending = false;
    bool mSwitched = false;
    double mLastMs = 0.0;
};

} // namespace sdlbackend
