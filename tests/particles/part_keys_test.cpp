// Size and colour over a particle's life: interpolation between keys and the last-key rule.
#include "particles/part_desc.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The keys are taken by value and moved into a fresh descriptor, so each table row is evaluated on
// its own and leaves the shared key vectors unchanged.
nsPartDesc WithSizeKeys(std::vector<nsPartSizeKey> keys) {
    nsPartDesc d;
    d.sizeKeys = std::move(keys);
    return d;
}

TEST(PartKeys, SizeAt) {
    struct Case {
        const char* name;
        std::vector<nsPartSizeKey> keys;
        float t;
        float expected;
    };
    // For t = 0.25 the size is 1 + (0 - 1) * 0.25 = 0.75. At t = 0 no pair matches, because t must
    // lie strictly after a pair's first key, so the result is the last key's 0 and not the first
    // key's 1.
    const std::vector<nsPartSizeKey> fall = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    // Pairs are tried in stored order, not in time order: t = 0.75 already fits the first pair and
    // gives 1 + 2 * 0.75 = 2.5, although the third key lies nearer.
    const std::vector<nsPartSizeKey> unsorted = {{0.0f, 1.0f}, {1.0f, 3.0f}, {0.5f, 2.0f}};
    const std::vector<nsPartSizeKey> late = {{0.5f, 4.0f}, {1.0f, 8.0f}};
    const Case cases[] = {
        {"falling, a quarter in", fall, 0.25f, 0.75f},
        {"falling, at the end", fall, 1.0f, 0.0f},
        {"falling, at birth: the last key", fall, 0.0f, 0.0f},
        {"single key", {{0.3f, 2.0f}}, 0.0f, 2.0f},
        {"single key, later", {{0.3f, 2.0f}}, 0.9f, 2.0f},
        {"unsorted: the first pair", unsorted, 0.75f, 2.5f},
        // (1, 3)-(0.5, 2) never qualifies, so t past the first pair falls back to the last key.
        {"unsorted: no pair", unsorted, 1.5f, 2.0f},
        {"before the first key: the last key", late, 0.25f, 8.0f},
        {"on the first key: the last key", late, 0.5f, 8.0f},
        {"between late keys", late, 0.75f, 6.0f},
        {"no keys", {}, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(WithSizeKeys(c.keys).SizeAt(c.t), c.expected) << c.name;
    }
}

// At t = 0.5 neither pair starts before t, so the last key's 4 is returned. At 0.75 the second
// pair is halfway through, giving (2 + 4) / 2 = 3.
TEST(PartKeys, SizeAtWithEqualKeyTimesNeverDividesByZero) {
    const nsPartDesc d = WithSizeKeys({{0.5f, 1.0f}, {0.5f, 2.0f}, {1.0f, 4.0f}});
    EXPECT_FLOAT_EQ(d.SizeAt(0.5f), 4.0f);
    EXPECT_FLOAT_EQ(d.SizeAt(0.75f), 3.0f);
}

TEST(PartKeys, ColorAtInterpolatesEveryChannel) {
    nsPartDesc d;
    EXPECT_FLOAT_EQ(d.ColorAt(0.5f).a, 1.0f); // no keys: opaque white
    EXPECT_FLOAT_EQ(d.ColorAt(0.5f).r, 1.0f);

    // The last key sits at 0.5, not at 1, so t = 0.25 is the midpoint and 0.75 lies past the keys.
    d.colorKeys = {{0.0f, {1.0f, 0.0f, 0.5f, 1.0f}}, {0.5f, {0.0f, 1.0f, 0.5f, 0.0f}}};
    const TColor mid = d.ColorAt(0.25f);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.g, 0.5f);
    EXPECT_FLOAT_EQ(mid.b, 0.5f);
    EXPECT_FLOAT_EQ(mid.a, 0.5f);
    // At birth and past the last key: the last key.
    for (float t : {0.0f, 0.75f}) {
        const TColor c = d.ColorAt(t);
        EXPECT_FLOAT_EQ(c.r, 0.0f) << t;
        EXPECT_FLOAT_EQ(c.g, 1.0f) << t;
        EXPECT_FLOAT_EQ(c.a, 0.0f) << t;
    }
}

} // namespace
