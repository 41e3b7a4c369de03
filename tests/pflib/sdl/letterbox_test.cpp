// Fitting the game picture into windows of any size, and mapping the pointer back into game pixels.
#include "pflib/sdl/letterbox.h"

#include <gtest/gtest.h>

using sdlbackend::Letterbox;

namespace {

// One window size and the box it must give. The expected numbers follow from the smaller of the
// ratios width / 640 and height / 480: full HD gives 3 and 2.25, so the picture is 1440 by 1080
// and (1920 - 1440) / 2 = 240 columns are left on either side.
struct FitCase {
    const char* name;
    int outerW, outerH;
    Letterbox expected;
};

TEST(Letterbox, FitsTheLargestCentredBoxOfTheGamesAspect) {
    const FitCase cases[] = {
        {"the game's own size", 640, 480, {0, 0, 640, 480}},
        {"twice the size", 1280, 960, {0, 0, 1280, 960}},
        {"wider: bars left and right", 1000, 480, {180, 0, 640, 480}},
        {"taller: bars above and below", 640, 720, {0, 120, 640, 480}},
        {"full HD", 1920, 1080, {240, 0, 1440, 1080}},
        {"odd leftover splits down", 641, 480, {0, 0, 640, 480}},
        {"one and a half times", 960, 720, {0, 0, 960, 720}},
        {"tiny", 4, 3, {0, 0, 4, 3}},
        {"minimised", 0, 0, {0, 0, 0, 0}},
        {"negative sizes", -5, 100, {0, 0, 0, 0}},
    };
    for (const FitCase& c : cases) {
        const Letterbox box = Letterbox::Fit(c.outerW, c.outerH, 640, 480);
        EXPECT_EQ(box.x, c.expected.x) << c.name;
        EXPECT_EQ(box.y, c.expected.y) << c.name;
        EXPECT_EQ(box.w, c.expected.w) << c.name;
        EXPECT_EQ(box.h, c.expected.h) << c.name;
    }
}

// Sweeps 43 widths by 60 heights, down to a 1x1 window, where the scale is rarely whole. The exact
// box does not matter here: a size rounded up instead of down would push the right or lower edge
// out of the window.
TEST(Letterbox, BoxNeverLeavesTheWindow) {
    for (int w = 1; w < 300; w += 7) {
        for (int h = 1; h < 300; h += 5) {
            const Letterbox box = Letterbox::Fit(w, h, 640, 480);
            EXPECT_GE(box.x, 0);
            EXPECT_GE(box.y, 0);
            EXPECT_LE(box.x + box.w, w) << w << "x" << h;
            EXPECT_LE(box.y + box.h, h) << w << "x" << h;
        }
    }
}

// px and py are window pixels, gx and gy game pixels. Points on a bar are not clamped: at 1000x480
// the box starts at column 180, so 50 maps to -130 and 900 to 720, both outside the 640 columns.
struct MapCase {
    const char* name;
    int outerW, outerH;
    int px, py;
    int gx, gy;
};

TEST(Letterbox, MapsWindowPointsToGamePixels) {
    const MapCase cases[] = {
        {"same size", 640, 480, 100, 50, 100, 50},
        {"same size, last pixel", 640, 480, 639, 479, 639, 479},
        {"scaled, first of a 2x2 block", 1280, 960, 200, 100, 100, 50},
        {"scaled, last of a 2x2 block", 1280, 960, 201, 101, 100, 50},
        {"scaled, last pixel", 1280, 960, 1279, 959, 639, 479},
        {"letterboxed", 1000, 480, 280, 50, 100, 50},
        {"on the left bar: outside, hits nothing", 1000, 480, 50, 100, -130, 100},
        {"on the right bar", 1000, 480, 900, 100, 720, 100},
        {"on the top bar", 640, 720, 10, 0, 10, -120},
        {"one and a half times", 960, 720, 150, 75, 100, 50},
    };
    for (const MapCase& c : cases) {
        const auto p = Letterbox::Fit(c.outerW, c.outerH, 640, 480).ToGame(c.px, c.py, 640, 480);
        EXPECT_EQ(p.x, c.gx) << c.name;
        EXPECT_EQ(p.y, c.gy) << c.name;
    }
}

// A box without width or height gives no scale to divide by, so the point has to come back
// unchanged.
TEST(Letterbox, EmptyBoxLeavesThePointAsItIs) {
    const auto p = Letterbox::Fit(0, 0, 640, 480).ToGame(12, 34, 640, 480);
    EXPECT_EQ(p.x, 12);
    EXPECT_EQ(p.y, 34);
}

// Game rectangles onto the drawable, GL rows from the bottom: rounded out, never past the picture.
TEST(Letterbox, GameRectanglesMapOntoTheDrawableRoundedOut) {
    // Corners count rows from the top, the expected y from the bottom: at 640x480 the lower edge
    // 64 becomes 480 - 64 = 416. At 900x675 the scale is 1.40625, so game pixel 1 spans 1.41 to
    // 2.81, rounds out to 1 to 3, and its row is 675 - 3 = 672.
    const struct {
        const char* name;
        int drawableW, drawableH;
        int x0, y0, x1, y1;
        sdlbackend::PresentRect expected;
    } cases[] = {
        {"the game's own size", 640, 480, 16, 32, 48, 64, {16, 416, 32, 32}},
        {"the whole picture", 640, 480, 0, 0, 640, 480, {0, 0, 640, 480}},
        {"twice the size", 1280, 960, 16, 32, 48, 64, {32, 832, 64, 64}},
        {"a scale that is not whole rounds out", 900, 675, 1, 1, 2, 2, {1, 672, 2, 2}},
        {"bars left and right shift it", 1280, 720, 0, 0, 640, 480, {160, 0, 960, 720}},
        {"bars above and below, top left corner", 640, 600, 0, 0, 16, 16, {0, 524, 16, 16}},
        {"a rectangle reaching past the picture is cut at its edge",
         900,
         675,
         630,
         470,
         640,
         480,
         {885, 0, 15, 15}},
    };
    for (const auto& c : cases) {
        const Letterbox box = Letterbox::Fit(c.drawableW, c.drawableH, 640, 480);
        EXPECT_EQ(box.ToDrawable(c.x0, c.y0, c.x1, c.y1, 640, 480, c.drawableH), c.expected) << c.name;
    }
    // The whole picture without a game rectangle; the drawable's height is needed to count rows
    // from the bottom.
    EXPECT_EQ(Letterbox::Fit(1280, 720, 640, 480).InDrawable(720),
              (sdlbackend::PresentRect{160, 0, 960, 720}));
    EXPECT_EQ(Letterbox::Fit(640, 600, 640, 480).InDrawable(600), (sdlbackend::PresentRect{0, 60, 640, 480}));
}

} // namespace
