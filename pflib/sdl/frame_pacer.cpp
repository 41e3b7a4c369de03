// Frame pacing decisions: the deadline of the next frame and whether vsync really waits.
#include "pflib/sdl/frame_pacer.h"

namespace sdlbackend {

void FramePacer::Start(double nowMs, double refreshHz, bool vsync) {
    mVsync = vsync;
    mVsyncPeriodMs = refreshHz > 1.0 ? 1000.0 / refreshHz : kTimerPeriodMs;
    mDueMs = nowMs;
    mLastAnswerMs = -1e300;
    mLastPressAnswerMs = -1e300;
    mPresents = 0;
    mSampleCount = 0;
}

void FramePacer::OnFrameGiven(double nowMs) {
    if (mVsync) {
        // The swap sets the next deadline; this one only keeps a frame that draws nothing from spinning.
        mDueMs = nowMs + mVsyncPeriodMs;
        return;
    }
    // Stay on the 60 Hz grid; ticks missed during a stall are dropped, not caught up in a burst.
    mDueMs += kTimerPeriodMs;
    if (mDueMs <= nowMs) {
        const double missed = double(long((nowMs - mDueMs) / kTimerPeriodMs)) + 1.0;
        mDueMs += missed * kTimerPeriodMs;
        if (mDueMs <= nowMs) {
            mDueMs += kTimerPeriodMs; // the division fell just short of a whole tick
        }
    }
}

void FramePacer::OnAnswerGiven(double nowMs, bool press) {
    mLastAnswerMs = nowMs;
    if (press) {
        mLastPressAnswerMs = nowMs;
    }
    // The next tick a whole period after the answer: the frame rate stays what it was.
    mDueMs = nowMs + Period();
}

bool FramePacer::OnPresented(double nowMs, bool measurable) {
    if (!mVsync) {
        return false;
    }
    ++mPresents;
    if (!measurable) {
        // A hidden or minimised window's swap may not wait at all: the timer keeps it from spinning.
        mDueMs = nowMs + mVsyncPeriodMs;
        mSampleCount = 0;
        mLastPresentMs = nowMs;
        return false;
    }
    // The swap waited for the display: the next frame may start as soon as the input is handled.
    mDueMs = nowMs;
    if (mPresents <= kSkipped) {
        mSampleCount = 0;
        mLastPresentMs = nowMs;
        return false;
    }
    if (mSampleCount == 0) {
        mSampleStartMs = mLastPresentMs;
    }
    mLastPresentMs = nowMs;
    if (++mSampleCount < kSamples) {
        return false;
    }
    const double average = (nowMs - mSampleStartMs) / kSamples;
    mSampleCount = 0;
    if (average >= mVsyncPeriodMs * 0.5) {
        return false;
    }
    // Swaps come back far faster than the display refreshes: the driver's vsync is not real.
    mVsync = false;
    mDueMs = nowMs + kTimerPeriodMs;
    return true;
}

} // namespace sdlbackend
