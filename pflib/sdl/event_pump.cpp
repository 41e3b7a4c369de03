// The event pump: SDL events to game events, the fullscreen keys, and waiting for the next frame.
#include "pflib/sdl/event_pump.h"

#include "pflib/sdl/browser.h"
#include "pflib/sdl/compositor_frames.h"
#include "pflib/sdl/display.h"
#include "pflib/sdl/gl_renderer.h"
#include "pflib/sdl/key_map.h"
#include "pflib/sdl/sound_mixer.h"
#include "pflib/sdl/utf8_text.h"

#include <SDL2/SDL.h>

#include <cmath>

namespace sdlbackend {

EventPump& EventPump::Instance() {
    static auto* pump = new EventPump();
    return *pump;
}

double EventPump::NowMs() {
    static const double msPerTick = 1000.0 / double(SDL_GetPerformanceFrequency());
    return double(SDL_GetPerformanceCounter()) * msPerTick;
}

void EventPump::StartPacing(double refreshHz, bool vsync) {
    mPacer.Start(NowMs(), refreshHz, vsync);
}

void EventPump::OnPresented(bool measurable) {
    if (mPacer.OnPresented(NowMs(), measurable)) {
        // Swaps that do not wait would only burn time; the timer paces from now on.
        Display::Instance().SetVsync(false);
    }
}

bool EventPump::Next(TEvent& event) {
    Display::Instance().Ready(); // its events and the pacing start with the window
    mClockLagMs = 0.0;
    for (;;) {
        if (mExitRequested) {
            event = TEvent();
            event.type = TEvent::kExit;
            event.x = mPointerX;
            event.y = mPointerY;
            return false;
        }
        // A close (window button or SIGTERM) goes before whatever input is still queued.
        if (mCloseRequested) {
            mCloseRequested = false;
            mCount = 0;
            event = TEvent();
            event.type = TEvent::kWindowClosed;
            event.x = mPointerX;
            event.y = mPointerY;
            return true;
        }
        // The ticks a batch slept through came before the event that woke it: they go first.
        // A machine too slow to run a batch in time drops the rest, as any late tick is.
        if (mCatchingUp) {
            if (mPacer.Remaining(NowMs()) <= 0.0 && mCaughtUp < FramePacer::kUnseenBatch) {
                ++mCaughtUp;
                FillFrame(event, NowMs(), Given::kCaughtUp);
                return true;
            }
            mCatchingUp = false;
            mCaughtUp = 0;
        }
        if (Pop(event)) {
            return true;
        }
        const double now = NowMs();
        // A late frame goes before more input, but never twice in a row: where every frame takes longer
        // than a period (a slow machine, a debugger), input would otherwise never be read again.
        if (!kInBrowser && mPacer.Overdue(now) && !mLateFrameGiven) {
            mLateFrameGiven = true;
            FillFrame(event, now);
            return true;
        }
        mLateFrameGiven = false;
        SDL_Event sdl;
        if (SDL_PollEvent(&sdl)) {
            Translate(sdl);
            continue;
        }
        if (kInBrowser) {
            // Called from the page's animation frame: the frame is due now, and nothing may wait.
            FillFrame(event, now);
            return true;
        }
        const double remaining = mPacer.Remaining(now);
        // A compositor that has not yet taken the last picture is given a moment to ask for the next.
        const bool wanted = CompositorFrames::Instance().Wants(now);
        const double pictureWait = remaining <= 0.0 && !wanted ? mPacer.PictureWaitLeft(now) : 0.0;
        if (remaining <= 0.0 && pictureWait <= 0.0) {
            FillFrame(event, now);
            return true;
        }
        // Every queued event has had its pass: a press is shown now rather than on the next tick.
        const bool pressAnswer = mAnswerDue && mPacer.MayAnswer(now);
        if ((pressAnswer || (mMoveDue && mPacer.MayAnswerMove(now))) && wanted) {
            FillFrame(event, now, pressAnswer ? Given::kAnswer : Given::kMoveAnswer);
            return true;
        }
        if (!Display::Instance().IsVisible() || CompositorFrames::Instance().Silent(now)) {
            // No one can see the picture: one sleep for a batch of ticks (or until an event), then the ticks
            // due.
            const double batch = remaining + (FramePacer::kUnseenBatch - 1) * mPacer.PeriodMs();
            if (SDL_WaitEventTimeout(&sdl, int(std::ceil(batch)))) {
                Translate(sdl);
            }
            mCatchingUp = true;
            continue;
        }
        // Sleeps in the window system's connection until input comes, the compositor asks for a picture
        // or the frame is due.
        if (SDL_WaitEventTimeout(&sdl, int(std::ceil(remaining > 0.0 ? remaining : pictureWait)))) {
            Translate(sdl);
        }
    }
}

void EventPump::FillFrame(TEvent& event, double nowMs, Given given) {
    if (mFullscreenToggle.Due(nowMs)) {
        Display::Instance().ToggleFullscreen();
    }
    mPictureDue = true;
    if (given == Given::kCaughtUp) {
        mClockLagMs = nowMs - mPacer.OnTickCaughtUp();
        // Of a batch only the last tick's picture could be shown (the window may have been uncovered).
        mPictureDue = mPacer.Remaining(nowMs) > 0.0;
    } else {
        if (given == Given::kAnswer || given == Given::kMoveAnswer) {
            mPacer.OnAnswerGiven(nowMs, given == Given::kAnswer);
        } else {
            mPacer.OnFrameGiven(nowMs);
        }
        // A press that woke a batch is still answered once its ticks have run.
        mAnswerDue = false;
        mMoveDue = false;
    }
    if (mPressDue && mPictureDue) {
        GlRenderer::Instance().AnswerPressAt(mPointerX, mPointerY);
        mPressDue = false;
    }
    CompositorFrames::Instance().Decide(nowMs);
    event = TEvent();
    event.type = TEvent::kFrame;
    event.x = mPointerX;
    event.y = mPointerY;
}

void EventPump::StartPageSound() {
    // A page's sound may start only after the player's first press.
    if (kInBrowser && !mPageSoundStarted) {
        mPageSoundStarted = true;
        SoundMixer::Instance().Open();
    }
}

bool EventPump::Pop(TEvent& event) {
    if (mCount == 0) {
        return false;
    }
    event = mQueue[mHead];
    mHead = (mHead + 1) % kQueueSize;
    --mCount;
    return true;
}

void EventPump::Push(int32_t type, int32_t key) {
    if (mCount == kQueueSize) {
        return; // only a flood of typed text fills it; the rest of that text is lost
    }
    TEvent& event = mQueue[(mHead + mCount) % kQueueSize];
    event = TEvent();
    event.type = type;
    event.key = key;
    event.x = mPointerX;
    event.y = mPointerY;
    ++mCount;
}

void EventPump::PushPointer(int32_t type, int windowX, int windowY) {
    int x = 0;
    int y = 0;
    Display::Instance().WindowToGame(windowX, windowY, x, y);
    mPointerX = x;
    mPointerY = y;
    Push(type, 0);
}

void EventPump::Translate(const SDL_Event& sdl) {
    switch (sdl.type) {
    case SDL_QUIT:
        mCloseRequested = true;
        break;
    case SDL_WINDOWEVENT:
        if (sdl.window.event == SDL_WINDOWEVENT_CLOSE) {
            mCloseRequested = true;
        } else if (sdl.window.event == SDL_WINDOWEVENT_EXPOSED || sdl.window.event == SDL_WINDOWEVENT_SHOWN ||
                   sdl.window.event == SDL_WINDOWEVENT_RESTORED ||
                   sdl.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // The window system may have lost the picture: draw the next frame even when it is unchanged.
            if (sdl.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                GlRenderer::Instance().RedrawOnNewBuffer();
            } else {
                GlRenderer::Instance().ForceRedraw();
            }
        }
        break;
    case SDL_MOUSEMOTION: {
        // Only the newest of a run of queued moves matters: each game event costs the game a frame pass.
        SDL_MouseMotionEvent motion = sdl.motion;
        SDL_Event next;
        while (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
               next.type == SDL_MOUSEMOTION) {
            SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION);
            motion = next.motion;
        }
        PushPointer(TEvent::kMouseMove, motion.x, motion.y);
        // What the pointer now hovers is shown at once too.
        mMoveDue = true;
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (sdl.type == SDL_MOUSEBUTTONDOWN) {
            StartPageSound();
        }
        if (sdl.button.button == SDL_BUTTON_LEFT) {
            PushPointer(sdl.type == SDL_MOUSEBUTTONDOWN ? TEvent::kMouseDown : TEvent::kMouseUp, sdl.button.x,
                        sdl.button.y);
            mAnswerDue = true;
            mPressDue = true;
            if (kInBrowser && sdl.type == SDL_MOUSEBUTTONUP && sdl.button.which == SDL_TOUCH_MOUSEID) {
                // A lifted finger points at nothing: no hover stays where it tapped.
                mPointerX = kNowhere;
                mPointerY = kNowhere;
                Push(TEvent::kMouseMove, 0);
            }
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const SDL_Keycode key = sdl.key.keysym.sym;
        const bool down = sdl.type == SDL_KEYDOWN;
        if (down) {
            StartPageSound();
        }
        const bool alt = (sdl.key.keysym.mod & KMOD_ALT) != 0;
        const bool fullscreenKey = key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER));
        if (down && fullscreenKey) {
            // A page goes fullscreen only from the key's own handler, so the page does it (web/page.js).
            if (!sdl.key.repeat && !kInBrowser) {
                mFullscreenToggle.Press();
            }
            // The window's own key: Alt+Enter must not also press whatever Enter presses in the game.
            break;
        }
        if (const int32_t code = MapKey(key)) {
            Push(down ? TEvent::kKeyDown : TEvent::kKeyUp, code);
            mAnswerDue = true;
        }
        break;
    }
    case SDL_TEXTINPUT: {
        int32_t codes[SDL_TEXTINPUTEVENT_TEXT_SIZE];
        const size_t count = DecodeLatin1(sdl.text.text, codes, SDL_TEXTINPUTEVENT_TEXT_SIZE);
        for (size_t i = 0; i < count; ++i) {
            Push(TEvent::kChar, codes[i]);
            mAnswerDue = true;
        }
        break;
    }
    default:
        break;
    }
}

} // namespace sdlbackend
