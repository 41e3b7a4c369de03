// Seeded random integers: replayable sequences, inclusive bounds, no trouble at the ends of the int range.
#include "app/pflib.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>

namespace {

// Checks TRandom through Seed and RandRange alone, with fixed seeds so that a failure repeats
// exactly. The tests compare the sequences of equal and neighbouring seeds, restart a sequence,
// and then draw enough values to see the ends of a range and the balance of signs.
TEST(Random, SameSeedSameSequenceOtherSeedOtherSequence) {
    for (uint32_t seed : {0u, 1u, 12345u, 0xffffffffu}) {
        SCOPED_TRACE(seed);
        TRandom a;
        TRandom b;
        TRandom c;
        a.Seed(seed);
        b.Seed(seed);
        // For 0xffffffff the sum wraps to 0, which is still a different seed.
        c.Seed(seed + 1);
        int same = 0;
        int sameAsOther = 0;
        for (int i = 0; i < 100; ++i) {
            const int32_t value = a.RandRange(0, 1000000);
            same += value == b.RandRange(0, 1000000);
            sameAsOther += value == c.RandRange(0, 1000000);
        }
        EXPECT_EQ(same, 100);
        // Unrelated sequences may agree by chance, but 100 pairs from about a million values do so
        // only 0.0001 times on average.
        EXPECT_LT(sameAsOther, 5);
    }
}

// Reseeding restarts the sequence: a board fill can be replayed from its seed.
TEST(Random, ReseedRestartsTheSequence) {
    TRandom random;
    random.Seed(42);
    const int32_t first = random.RandRange(INT32_MIN, INT32_MAX);
    const int32_t second = random.RandRange(0, 9);
    random.Seed(42);
    EXPECT_EQ(random.RandRange(INT32_MIN, INT32_MAX), first);
    EXPECT_EQ(random.RandRange(0, 9), second);
}

TEST(Random, RangeIsInclusiveAtBothEnds) {
    const struct {
        int32_t low;
        int32_t high;
    } cases[] = {
        {0, 2}, {-3, 3}, {5, 5}, {2, 0}, {INT32_MAX - 1, INT32_MAX}, {INT32_MIN, INT32_MIN + 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << ".." << c.high);
        TRandom random;
        random.Seed(7);
        // RandRange also takes its bounds in reverse, as in {2, 0}, so they are sorted here for
        // the checks.
        const int32_t low = std::min(c.low, c.high);
        const int32_t high = std::max(c.low, c.high);
        std::map<int32_t, int> seen;
        for (int i = 0; i < 600; ++i) {
            const int32_t value = random.RandRange(c.low, c.high);
            ASSERT_GE(value, low);
            ASSERT_LE(value, high);
            ++seen[value];
        }
        // For -3..3 this is 3 + 3 + 1 = 7 values. The 64-bit difference cannot overflow, however
        // wide the range.
        EXPECT_EQ(seen.size(), size_t(int64_t(high) - low + 1)) << "every value turns up, the ends too";
    }
}

TEST(Random, WholeIntRangeSpreadsOverBothSigns) {
    TRandom random;
    random.Seed(3);
    int negative = 0;
    for (int i = 0; i < 1000; ++i) {
        negative += random.RandRange(INT32_MIN, INT32_MAX) < 0;
    }
    // About 500 are expected with a standard deviation near 16, so the limits lie six deviations
    // away.
    EXPECT_GT(negative, 400);
    EXPECT_LT(negative, 600);
}

} // namespace
