// Frame pacing: the 60 Hz timer grid, presses and moves answered at once, vsync kept only where swaps wait,
// ticks run in batches while no one sees the picture, and pictures sent only when a pacing compositor asks.
#include "pflib/sdl/compositor_ask.h"
#include "pflib/sdl/frame_pacer.h"

#include <gtest/gtest.h>

using sdlbackend::CompositorAsk;
using sdlbackend::FramePacer;

namespace {

constexpr double kTick = FramePacer::kTimerPeriodMs;

TEST(FramePacer, TimerGivesTheFirstFrameAtOnceThenKeepsTheGrid) {
    FramePacer pacer;
    pacer.Start(0.0, 60.0, false);
    EXPECT_LE(pacer.Remaining(0.0), 0.0);
    pacer.OnFrameGiven(0.0);
    EXPECT_NEAR(pacer.Remaining(10.0), kTick - 10.0, 1e-9);
    // A frame handed out a little late does not shift the grid.
    pacer.OnFrameGiven(17.5);
    EXPECT_NEAR(pacer.Remaining(17.5), 2 * kTick - 17.5, 1e-9);
}

TEST(FramePacer, TimerDropsTicksMissedInAStall) {
    FramePacer pacer;
    pacer.Start(0.0, 60.0, false);
    pacer.OnFrameGiven(0.0);
    pacer.OnFrameGiven(100.0); // six ticks late
    const double remaining = pacer.Remaining(100.0);
    EXPECT_GT(remaining, 0.0);
    EXPECT_LE(remaining, kTick + 1e-9);
    EXPECT_NEAR(100.0 + remaining, 7 * kTick, 1e-9);
}

TEST(FramePacer, AFrameAWholePeriodLateGoesBeforeInput) {
    FramePacer pacer;
    pacer.Start(0.0, 60.0, false);
    pacer.OnFrameGiven(0.0);
    EXPECT_FALSE(pacer.Overdue(kTick + 1.0));
    EXPECT_TRUE(pacer.Overdue(2 * kTick + 0.1));
}

TEST(FramePacer, APressIsAnsweredAtOnceAndTheGridStartsAgainFromIt) {
    const struct {
        const char* name;
        bool vsync;
        double periodMs;
    } cases[] = {
        {"timer", false, kTick},
        {"vsync at 144 Hz", true, 1000.0 / 144.0},
    };
    for (const auto& c : cases) {
        FramePacer pacer;
        pacer.Start(0.0, c.vsync ? 144.0 : 60.0, c.vsync);
        pacer.OnFrameGiven(0.0);
        ASSERT_TRUE(pacer.MayAnswer(2.0)) << c.name;
        pacer.OnAnswerGiven(2.0);
        // A whole period to the next frame, not the rest of the old one.
        EXPECT_NEAR(pacer.Remaining(2.0), c.periodMs, 1e-9) << c.name;
        // One answer a period: a second press soon after waits for the next frame.
        EXPECT_FALSE(pacer.MayAnswer(2.0 + c.periodMs - 0.1)) << c.name;
        EXPECT_TRUE(pacer.MayAnswer(2.0 + c.periodMs)) << c.name;
    }
}

TEST(FramePacer, APressRightAfterAMoveIsStillAnsweredButAMoveWaitsAPeriodAfterAnyAnswer) {
    const struct {
        const char* name;
        bool firstIsPress;
        bool secondIsPress;
        bool secondAnswered; // 1 ms after the first answer
    } cases[] = {
        {"a press after a move", false, true, true},
        {"a press after a press", true, true, false},
        {"a move after a press", true, false, false},
        {"a move after a move", false, false, false},
    };
    for (const auto& c : cases) {
        FramePacer pacer;
        pacer.Start(0.0, 60.0, false);
        pacer.OnFrameGiven(0.0);
        pacer.OnAnswerGiven(2.0, c.firstIsPress);
        const auto may = [&](bool press, double at) {
            return press ? pacer.MayAnswer(at) : pacer.MayAnswerMove(at);
        };
        EXPECT_EQ(may(c.secondIsPress, 3.0), c.secondAnswered) << c.name;
        EXPECT_TRUE(may(c.secondIsPress, 2.0 + kTick)) << c.name << ": a period later";
    }
}

// presents swaps intervalMs apart from startMs, each after a frame was given; returns the number of the
// swap that made the pacer give up vsync, or 0.
int Present(FramePacer& pacer, double startMs, double intervalMs, int count, bool measurable = true) {
    double now = startMs;
    for (int i = 1; i <= count; ++i) {
        pacer.OnFrameGiven(now);
        now += intervalMs;
        if (pacer.OnPresented(now, measurable)) {
            return i;
        }
    }
    return 0;
}

TEST(FramePacer, VsyncThatWaitsIsKept) {
    const struct {
        const char* name;
        double refreshHz;
        double intervalMs;
    } cases[] = {
        {"60 Hz display", 60.0, 1000.0 / 60.0},
        {"144 Hz display", 144.0, 1000.0 / 144.0},
        {"a slow frame every time", 60.0, 40.0},
        {"no refresh rate known", 0.0, 1000.0 / 60.0},
    };
    for (const auto& c : cases) {
        FramePacer pacer;
        pacer.Start(0.0, c.refreshHz, true);
        EXPECT_EQ(Present(pacer, 0.0, c.intervalMs, 200), 0) << c.name;
        EXPECT_TRUE(pacer.UsesVsync()) << c.name;
        // The swap waited: the next frame is due as soon as the input is handled.
        EXPECT_LE(pacer.Remaining(200 * c.intervalMs), 0.0) << c.name;
    }
}

TEST(FramePacer, VsyncThatDoesNotWaitFallsBackToTheTimer) {
    const struct {
        const char* name;
        double refreshHz;
        double intervalMs;
    } cases[] = {
        {"Xvfb with Mesa: swaps return at once", 60.0, 0.3},
        {"a quarter of a refresh", 60.0, 4.0},
        {"144 Hz display, swaps at 1 ms", 144.0, 1.0},
    };
    for (const auto& c : cases) {
        FramePacer pacer;
        pacer.Start(0.0, c.refreshHz, true);
        const int gaveUp = Present(pacer, 0.0, c.intervalMs, 200);
        EXPECT_GT(gaveUp, 0) << c.name;
        EXPECT_LE(gaveUp, 40) << c.name << ": it should take a few dozen swaps to tell";
        EXPECT_FALSE(pacer.UsesVsync()) << c.name;
        const double now = gaveUp * c.intervalMs;
        EXPECT_NEAR(pacer.Remaining(now), kTick, 1e-6) << c.name;
    }
}

TEST(FramePacer, SwapsOfAHiddenWindowSayNothingButDoNotSpin) {
    FramePacer pacer;
    pacer.Start(0.0, 60.0, true);
    EXPECT_EQ(Present(pacer, 0.0, 0.3, 200, false), 0);
    EXPECT_TRUE(pacer.UsesVsync());
    EXPECT_NEAR(pacer.Remaining(200 * 0.3), 1000.0 / 60.0, 1e-9);
}

TEST(FramePacer, VsyncFrameThatDrawsNothingDoesNotSpin) {
    FramePacer pacer;
    pacer.Start(0.0, 60.0, true);
    pacer.OnFrameGiven(5.0);
    EXPECT_NEAR(pacer.Remaining(5.0), 1000.0 / 60.0, 1e-9);
}

TEST(FramePacer, ADueFrameWaitsForTheCompositorHalfAPeriodAndKeepsTheGrid) {
    FramePacer pacer;
    pacer.Start(0.0, 60.0, false);
    pacer.OnFrameGiven(0.0); // due at one tick
    EXPECT_NEAR(pacer.PictureWaitLeft(kTick), kTick / 2, 1e-9);
    EXPECT_GT(pacer.PictureWaitLeft(kTick * 1.5 - 0.1), 0.0);
    EXPECT_LE(pacer.PictureWaitLeft(kTick * 1.5), 0.0);
    // Given after waiting, the frame leaves the next one on its tick: 60 passes a second still.
    pacer.OnFrameGiven(kTick * 1.4);
    EXPECT_NEAR(pacer.Remaining(kTick * 1.4), kTick * 0.6, 1e-9);
}

TEST(FramePacer, TicksSleptThroughInABatchEachKeepTheirOwnTime) {
    FramePacer pacer;
    pacer.Start(0.0, 60.0, false);
    pacer.OnFrameGiven(0.0);
    // Woken a batch later: every tick slept through is run, none dropped, each at its own time.
    const double woken = FramePacer::kUnseenBatch * kTick + 0.4;
    int ticks = 0;
    while (pacer.Remaining(woken) <= 0.0) {
        ++ticks;
        EXPECT_NEAR(pacer.OnTickCaughtUp(), ticks * kTick, 1e-9);
    }
    EXPECT_EQ(ticks, FramePacer::kUnseenBatch);
    EXPECT_NEAR(pacer.Remaining(woken), kTick - 0.4, 1e-9);
}

TEST(CompositorAsk, APictureIsWantedOnceTheCompositorAsksOrHasLongBeenSilent) {
    const struct {
        const char* name;
        bool paced;
        bool presented;
        bool asked;
        double nowMs; // after a present at 100 ms
        bool wanted;
    } cases[] = {
        {"no compositor paces the window", false, true, false, 101.0, true},
        {"nothing presented yet", true, false, false, 101.0, true},
        {"presented, not asked yet", true, true, false, 130.0, false},
        {"presented, then asked", true, true, true, 130.0, true},
        {"not asked for just under the give-up time", true, true, false,
         100.0 + CompositorAsk::kGiveUpMs - 1.0, false},
        {"not asked for the give-up time (a hidden window)", true, true, false,
         100.0 + CompositorAsk::kGiveUpMs, true},
    };
    for (const auto& c : cases) {
        CompositorAsk ask;
        ask.Start(c.paced);
        if (c.presented) {
            ask.OnPresented(100.0);
        }
        if (c.asked) {
            ask.OnAsked();
        }
        EXPECT_EQ(ask.Wants(c.nowMs), c.wanted) << c.name;
    }
}

TEST(CompositorAsk, ACompositorLongSilentIsNotShowingTheWindow) {
    const struct {
        const char* name;
        bool paced;
        bool asked;
        double nowMs; // after a present at 100 ms
        bool silent;
    } cases[] = {
        {"no compositor paces the window", false, false, 100.0 + CompositorAsk::kSilentMs, false},
        {"asked", true, true, 100.0 + CompositorAsk::kSilentMs, false},
        {"not asked for just under the silent time", true, false, 100.0 + CompositorAsk::kSilentMs - 1.0,
         false},
        {"not asked for the silent time", true, false, 100.0 + CompositorAsk::kSilentMs, true},
    };
    for (const auto& c : cases) {
        CompositorAsk ask;
        ask.Start(c.paced);
        ask.OnPresented(100.0);
        if (c.asked) {
            ask.OnAsked();
        }
        EXPECT_EQ(ask.Silent(c.nowMs), c.silent) << c.name;
    }
}

TEST(CompositorAsk, TheNextPresentWaitsForTheNextAsk) {
    CompositorAsk ask;
    ask.Start(true);
    ask.OnPresented(0.0);
    ask.OnAsked();
    ask.OnPresented(20.0);
    EXPECT_FALSE(ask.Wants(25.0));
    // A window closed and opened again starts with nothing in flight.
    ask.Start(true);
    EXPECT_TRUE(ask.Wants(25.0));
}

} // namespace
