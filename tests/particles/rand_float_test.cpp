// The game's random draws: their range, their repeatable sequence and RandFloat's bounds.
#include "particles/rand_float.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(RandFloat, DrawsCoverFifteenBitsAndNoMore) {
    ResetGameRand();
    // Both extremes start at the opposite end, so the first draw replaces them. If the draws are
    // spread evenly over 32768 values, 200000 of them put about 98 in each outer band of 16, so
    // missing a band is practically impossible.
    int lowest = kGameRandMax;
    int highest = 0;
    for (int i = 0; i < 200000; ++i) {
        const int r = GameRand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, kGameRandMax);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    EXPECT_LT(lowest, 16);
    EXPECT_GT(highest, kGameRandMax - 16);
}

TEST(RandFloat, EveryRunRepeatsTheSameSequence) {
    ResetGameRand();
    std::vector<int> first;
    for (int i = 0; i < 16; ++i) {
        first.push_back(GameRand());
    }
    // Resetting in mid-sequence must lead back to the same start, whatever was drawn before.
    ResetGameRand();
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(GameRand(), first[i]) << "draw " << i;
    }
    // Not a constant.
    EXPECT_NE(first[0], first[1]);
}

TEST(RandFloat, StaysBetweenItsBoundsInEitherOrder) {
    ResetGameRand();
    struct Case {
        float a;
        float b;
    };
    // The rows include reversed bounds and a range of zero width, for which each draw must equal
    // 100.
    const Case cases[] = {{-5.0f, 5.0f}, {5.0f, -5.0f}, {100.0f, 100.0f}, {0.0f, 1.0f}, {-300.0f, -200.0f}};
    for (const Case& c : cases) {
        const float lo = std::min(c.a, c.b);
        const float hi = std::max(c.a, c.b);
        // For -5 to 5 the mean may stray by 0.2, about ten times its standard error of 0.02 over
        // 20000 draws. The extra 1e-4 keeps the tolerance above zero when both bounds are equal.
        float sum = 0.0f;
        const int n = 20000;
        for (int i = 0; i < n; ++i) {
            const float v = RandFloat(c.a, c.b);
            ASSERT_GE(v, lo) << c.a << ".." << c.b;
            ASSERT_LE(v, hi) << c.a << ".." << c.b;
            sum += v;
        }
        // Uniform: the mean sits near the middle.
        EXPECT_NEAR(sum / n, (lo + hi) * 0.5f, (hi - lo) * 0.02f + 1e-4f) << c.a << ".." << c.b;
    }
}

} // namespace
