// Turning SDL's events into the game's, and handing out a frame event once per display frame.
#pragma once

#include "app/pflib.h"
#include "pflib/sdl/frame_pacer.h"
#include "pflib/sdl/fullscreen_toggle.h"

#include <SDL2/SDL_events.h>

#include <cstddef>

namespace sdlbackend {

class EventPump {
  public:
    static EventPump& Instance();

    // Fills the next event as TPlatform::GetEvent promises. Waits (never spins) while nothing is due.
    bool Next(TEvent& event);
    void RequestExit() { mExitRequested = true; }

    // Called when the display opens, and after every swap.
    void StartPacing(double refreshHz, bool vsync);
    void OnPresented(bool measurable);

    // A steady clock in milliseconds.
    static double NowMs();
    // How far the time of the pass being run lags the clock: a tick run late in a batch is run at its own
    // time, so the game's time steps stay what they would have been.
    double ClockLagMs() const { return mClockLagMs; }
    // Whether the frame handed out last is to be drawn at all (not a tick of a batch with more due after it).
    bool PictureDue() const { return mPictureDue; }

    // Adds the game events one SDL event makes (none for most); public for the tests that feed it.
    void Translate(const SDL_Event& event);
    bool Pop(TEvent& event);

  private:
    // Queued game events: one SDL text event may carry many characters. The ring never allocates.
    static constexpr size_t kQueueSize = 64;
    // A pointer position off every window, for a finger that has lifted.
    static constexpr int32_t kNowhere = -10000;

    void Push(int32_t type, int32_t key);
    void PushPointer(int32_t type, int windowX, int windowY);
    enum class Given { kTick, kAnswer, kMoveAnswer, kCaughtUp };
    void FillFrame(TEvent& event, double nowMs, Given given = Given::kTick);
    void StartPageSound();

    TEvent mQueue[kQueueSize];
    size_t mHead = 0;
    size_t mCount = 0;
    int32_t mPointerX = 0; // the last pointer position, in game pixels
    int32_t mPointerY = 0;
    bool mExitRequested = false;
    bool mCloseRequested = false; // handed out before any queued event
    FullscreenToggle mFullscreenToggle;
    bool mLateFrameGiven = false; // the last event was a frame given for being late
    bool mAnswerDue = false;      // a press or key came since the last frame: its picture is wanted now
    bool mMoveDue = false;        // the pointer moved since the last frame
    bool mPressDue = false;       // a button came since the last frame: its place is drawn and shown first
    FramePacer mPacer;
    bool mCatchingUp = false; // woken from a batch's sleep: the ticks due go before anything else
    int mCaughtUp = 0;
    double mClockLagMs = 0.0;
    bool mPictureDue = true;
    bool mPageSoundStarted = false;
};

} // namespace sdlbackend
