// The particle draw's lane-by-lane turns and colours, which the browser build and ARM use: the same
// values as the four-at-once ones the desktop draws with, and as the library's.
#include "particles/part_desc.h"
#include "particles/turns4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Feeds the same four-lane inputs to the lane-by-lane routines and to the four-at-once ones, then
// holds both against a value worked out separately for each lane. Turns may differ by 2e-6, while
// colours must match to the bit. An angle group that the quick turns can't take is refused as a
// whole through the return value, which is how a caller knows to compute it another way.
TEST(LaneMath, TurnsByLaneAreTheLibrarysSineAndCosine) {
    const float kQuarter = 1.57079632679f;
    // Around each quarter's edges, both signs, a spin of hours, and the largest turn it takes.
    const float cases[][4] = {
        {0.0f, 0.5f * kQuarter, 0.5f * kQuarter + 1e-6f, kQuarter},
        {-0.5f * kQuarter, -kQuarter, 2.0f * kQuarter, -3.0f * kQuarter},
        {3.14159265f, -3.14159265f, 4.71238898f, 6.28318531f},
        {100.3f, -4000.7f, 12345.678f, 65535.0f},
        {-65535.0f, 0.785398f, 0.785399f, -0.785399f},
    };
    for (const auto& angle : cases) {
        float cosines[4];
        float sines[4];
        ASSERT_TRUE(Turns4ByLane(angle, cosines, sines));
        float fourCos[4];
        float fourSin[4];
        Turns4(angle, fourCos, fourSin);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(angle[i]);
            // The reference is taken in double from the exact float passed in, so a large angle
            // such as 65535 is judged by its stored value and not by a rounded reference.
            EXPECT_NEAR(cosines[i], std::cos(double(angle[i])), 2e-6);
            EXPECT_NEAR(sines[i], std::sin(double(angle[i])), 2e-6);
            EXPECT_NEAR(cosines[i], fourCos[i], 2e-6);
            EXPECT_NEAR(sines[i], fourSin[i], 2e-6);
        }
    }
}

TEST(LaneMath, TurnsBeyondTheRangeAreLeftToTheLibrary) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One bad lane is enough to refuse all four, wherever it sits. The limit lies between 65535,
    // accepted above, and 65536; NaN and large negative angles are refused too.
    const float cases[][4] = {
        {0.0f, 0.0f, 0.0f, 65536.0f}, {nan, 0.0f, 0.0f, 0.0f}, {0.0f, -1e9f, 0.0f, 0.0f}};
    for (const auto& angle : cases) {
        // No sine or cosine can be 7, so a write made before the refusal would show in the lanes
        // checked below.
        float cosines[4] = {7.0f, 7.0f, 7.0f, 7.0f};
        float sines[4] = {7.0f, 7.0f, 7.0f, 7.0f};
        EXPECT_FALSE(Turns4ByLane(angle, cosines, sines));
        EXPECT_EQ(cosines[0], 7.0f);
        EXPECT_EQ(sines[3], 7.0f);
    }
}

TEST(LaneMath, NarrowColoursByChannelAreTheFourAtOnce) {
    using Piece = nsPartDesc::LifePiece;
    // Channels at whole numbers and just below, past 255 (cut to the low bits) and below 0.
    Piece pieces[4] = {};
    // Rows are pieces, columns are red, green, blue and alpha. With no time passed, 256 gives 0,
    // -1 gives 255 and -255.5 is cut to -255, which gives 1.
    const float starts[4][4] = {{0.0f, 255.0f, 254.999f, 128.5f},
                                {255.0f, 256.0f, 511.9f, 1000.0f},
                                {-0.5f, -1.0f, -255.5f, 3.0f},
                                {12.25f, 99.99f, 200.0f, 4194000.0f}};
    const float slopes[4][4] = {{255.0f, -255.0f, 0.001f, 0.0f},
                                {-255.0f, 510.0f, -3.0f, 1.0f},
                                {2.0f, 0.5f, 255.0f, -6.0f},
                                {-12.25f, 0.01f, -200.0f, 0.0f}};
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 4; ++k) {
            pieces[i].color[k] = starts[i][k];
            pieces[i].colorSlope[k] = slopes[i][k];
        }
    }
    const Piece* piece[4] = {&pieces[0], &pieces[1], &pieces[2], &pieces[3]};
    nsPartDesc::LifeTables tables;
    tables.narrow = true;
    for (const float at : {0.0f, 0.25f, 0.5f, 0.999f, 1.0f}) {
        SCOPED_TRACE(at);
        // Neighbouring lanes mostly get different times, so a routine that used one lane's time
        // for another would give wrong colours.
        const float since[4] = {at, at * 0.5f, 1.0f - at, at};
        TColor32 byChannel[4];
        TColor32 fourAtOnce[4];
        nsPartDesc::LifeTables::NarrowColors4ByChannel(piece, since, byChannel);
        tables.Colors4(piece, since, fourAtOnce);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(byChannel[i], fourAtOnce[i]) << "colour " << i;
            const int channels[4] = {byChannel[i].GetRed(), byChannel[i].GetGreen(), byChannel[i].GetBlue(),
                                     byChannel[i].GetAlpha()};
            for (int k = 0; k < 4; ++k) {
                // Truncation comes before the mask: piece 1's green at 0.5 is 256 + 510 * 0.5 =
                // 511, whose low eight bits are 255. Clamping would also give 255 there, but not
                // for 256 itself, which must wrap to 0.
                const float scaled = starts[i][k] + slopes[i][k] * since[i];
                EXPECT_EQ(channels[k], static_cast<int>(std::trunc(scaled)) & 0xFF) << i << "," << k;
            }
        }
    }
}

} // namespace
