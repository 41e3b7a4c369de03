// Play times as the screens show them.
#include "game/game_state.h"
#include "game/split_time.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TimeCase {
    float seconds;
    const char* shown;
};

TEST(SplitTime, RoundsHalfUpAndLeavesHoursUnbounded) {
    const TimeCase cases[] = {
        {0.0f, "0:00:00"},   {0.49f, "0:00:00"},   {0.5f, "0:00:01"},        {59.5f, "0:01:00"},
        {187.0f, "0:03:07"}, {3725.4f, "1:02:05"}, {360000.0f, "100:00:00"}, {3599.5f, "1:00:00"},
    };
    for (const TimeCase& c : cases) {
        char shown[32];
        FormatTime(c.seconds, shown, sizeof shown);
        EXPECT_EQ(std::string(shown), c.shown) << c.seconds << " s";
    }
}

TEST(SplitTime, GivesHoursMinutesAndSeconds) {
    int32_t h = -1;
    int32_t m = -1;
    int32_t s = -1;
    SplitTime(3725.4f, h, m, s);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(m, 2);
    EXPECT_EQ(s, 5);
}

TEST(SplitTime, ANonsenseClockDoesNotMisbehave) {
    char shown[32];
    FormatTime(__builtin_nanf(""), shown, sizeof shown);
    EXPECT_EQ(std::string(shown), "0:00:00");
    FormatTime(1e30f, shown, sizeof shown);
    EXPECT_EQ(std::string(shown), "596523:14:07");
}

std::string Shown(double seconds) {
    char shown[32];
    FormatTime(seconds, shown, sizeof shown);
    return shown;
}

TEST(PlayClock, StaysExactOverDaysOfSixtyFramesASecond) {
    // Frame times as the main loop makes them: whole milliseconds over 1000, as floats. A float sum
    // showed 1:00:08 after an hour, ran at double speed from 83 hours on and stood still at 167.
    ResetPlayTime();
    const struct {
        double hours;
        const char* shown;
    } marks[] = {{1.0, "1:00:00"}, {83.0, "83:00:00"}, {167.0, "167:00:00"}, {200.0, "200:00:00"}};
    uint64_t frames = 0;
    for (const auto& mark : marks) {
        // 16 ms and 17 ms frames in turn: 60.6 frames a second, three of each per 99 ms.
        const uint64_t until = uint64_t(mark.hours * 3600.0 * 1000.0 / 16.5);
        for (; frames < until; ++frames) {
            AdvancePlayTime((frames % 2 == 0 ? 16 : 17) / 1000.0f);
        }
        const double expected = double(frames / 2) * 0.033 + double(frames % 2) * 0.016;
        EXPECT_DOUBLE_EQ(gPlayTime, expected) << mark.hours << " h";
        EXPECT_EQ(Shown(gPlayTime), mark.shown) << mark.hours << " h";
    }
    ResetPlayTime();
    EXPECT_EQ(gPlayTime, 0.0);
}

TEST(PlayClock, NonsenseFrameTimesAddNothingOrTheLongestFrame) {
    ResetPlayTime();
    AdvancePlayTime(-1.0f);
    AdvancePlayTime(__builtin_nanf(""));
    AdvancePlayTime(0.0f);
    EXPECT_EQ(gPlayTime, 0.0);
    AdvancePlayTime(1e30f);
    EXPECT_DOUBLE_EQ(gPlayTime, 4294967.295) << "a 32-bit millisecond timer spans no more";
    ResetPlayTime();
}

} // namespace
