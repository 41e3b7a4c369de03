// The opt-in frames and draw calls figure of the real backend.
#include "pflib/sdl/frame_stats.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sdlbackend {

FrameStats& FrameStats::Instance() {
    static FrameStats stats;
    return stats;
}

FrameStats::FrameStats() {
    const char* value = std::getenv("VORPELUND_FRAME_STATS");
    if (!value || !*value) {
        return;
    }
    double seconds = 1.0;
    const char* end = value + std::strlen(value);
#if defined(__EMSCRIPTEN__)
    // The browser build's C++ library reads no doubles with from_chars; its only locale reads a point.
    char* stop = nullptr;
    seconds = std::strtod(value, &stop);
    if (stop != end) {
        seconds = 1.0;
    }
#else
    if (std::from_chars(value, end, seconds).ptr != end) {
        seconds = 1.0;
    }
#endif
    // Below a hundredth of a second a line would come every frame and tell nothing more.
    mOn = seconds > 0.0;
    mPeriodMs = 1000.0 * (seconds < 0.01 ? 0.01 : seconds);
}

void FrameStats::FrameDone(double nowMs) {
    if (!mOn) {
        return;
    }
    if (mWindowStartMs < 0.0) {
        // The first frame starts the first second; what it drew is not averaged in.
        mWindowStartMs = nowMs;
        mGameDraws = mGlDraws = mSent = 0;
        mPresents = 0;
        return;
    }
    ++mFrames;
    const double elapsed = nowMs - mWindowStartMs;
    if (elapsed < mPeriodMs) {
        return;
    }
    std::fprintf(stderr,
                 "frame_stats fps %.1f gl_draws %.1f game_draws %.1f vertices_sent %.1f presents %.1f\n",
                 mFrames * 1000.0 / elapsed, double(mGlDraws) / mFrames, double(mGameDraws) / mFrames,
                 double(mSent) / mFrames, mPresents * 1000.0 / elapsed);
    std::fflush(stderr);
    mWindowStartMs = nowMs;
    mFrames = 0;
    mPresents = 0;
    mGameDraws = mGlDraws = mSent = 0;
}

} // namespace sdlbackend
