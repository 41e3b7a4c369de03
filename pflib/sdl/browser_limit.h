// Link buttons: one browser a second at most, however fast the clicks come.
#pragma once

namespace sdlbackend {

class BrowserLimit {
  public:
    static constexpr double kGapMs = 1000.0;

    // Whether a browser may start now; a refused click is dropped, not kept for later.
    bool Allow(double nowMs) {
        if (mStarted && nowMs - mLastMs < kGapMs) {
            return false;
        }
        mStarted = true;
        mLastMs = nowMs;
        return true;
    }

  private:
    bool mStarted = false;
    double mLastMs = 0.0;
};

} // namespace sdlbackend
