// Play times as the screens show them.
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

} // namespace
