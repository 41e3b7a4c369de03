// When the next display frame is due: by the display's vsync where the driver really gives it, else
// by a 60 Hz timer.
#pragma once

namespace sdlbackend {

// Times are milliseconds of one steady clock. The pacer only decides; the event pump does the waiting.
class FramePacer {
  public:
    static constexpr double kTimerPeriodMs = 1000.0 / 60.0;
    // While no one can see the picture, the pump sleeps this many periods at a time, then runs every tick
    // due one after another, each at its own time: far fewer wake-ups, the same passes.
    static constexpr int kUnseenBatch = 6;

    // vsync: the driver accepted a swap interval of 1. Whether swaps really wait is learnt from them.
    void Start(double nowMs, double refreshHz, bool vsync);
    bool UsesVsync() const { return mVsync; }

    // 0 or less: a frame is due now.
    double Remaining(double nowMs) const { return mDueMs - nowMs; }
    // A whole period late, as when input never stops coming: the frame goes before more input.
    bool Overdue(double nowMs) const { return nowMs >= mDueMs + Period(); }

    // A due frame whose picture the compositor has not asked for yet may wait for its ask this much
    // longer (0 or less: no more), up to half a period past the tick; the grid stays where it was.
    double PictureWaitLeft(double nowMs) const { return mDueMs + Period() / 2 - nowMs; }

    void OnFrameGiven(double nowMs);
    // A tick run after its time, in a batch: none is dropped, the next is a period on. Returns the tick's
    // time.
    double OnTickCaughtUp() {
        const double due = mDueMs;
        mDueMs += Period();
        return due;
    }
    double PeriodMs() const { return Period(); }
    // A press or key is answered at once instead of on the next tick, at most once a period; a pointer
    // move (what it now hovers) too, but only a period after any answer, so that a press right after a
    // move is still answered at once. A flood of input cannot draw more than twice the frames. The grid
    // starts again from each answer.
    bool MayAnswer(double nowMs) const { return nowMs >= mLastPressAnswerMs + Period(); }
    bool MayAnswerMove(double nowMs) const { return nowMs >= mLastAnswerMs + Period(); }
    void OnAnswerGiven(double nowMs, bool press = true);
    // After a swap returned. measurable is false while the window is hidden or minimised, when even a
    // real vsync may not wait. Returns true when this swap made the pacer give up vsync for the timer.
    bool OnPresented(double nowMs, bool measurable);

  private:
    // Swaps measured in one verdict, and the first ones skipped (start-up frames run uneven).
    static constexpr int kSamples = 30;
    static constexpr int kSkipped = 5;

    double Period() const { return mVsync ? mVsyncPeriodMs : kTimerPeriodMs; }

    double mDueMs = 0.0;
    double mLastAnswerMs = -1e300;
    double mLastPressAnswerMs = -1e300;
    double mVsyncPeriodMs = kTimerPeriodMs;
    bool mVsync = false;
    int mPresents = 0;
    int mSampleCount = 0;
    double mSampleStartMs = 0.0;
    double mLastPresentMs = 0.0;
};

} // namespace sdlbackend
