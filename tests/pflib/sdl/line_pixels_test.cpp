// One-pixel lines on whole game coordinates land on the drawable pixels right of and below their edge,
// both ends included, at any scale of the window.
#include "pflib/sdl/line_pixels.h"

#include <gtest/gtest.h>

#include <cmath>

using sdlbackend::PlaceLineOnPixels;

namespace {

// The drawable pixels an axis-aligned line lights under GL's rule: those whose middles it passes,
// the pixel of its last end left out. Rows or columns as a first and a last index, in the drawable.
struct Lit {
    int across = 0; // the one column of a vertical line, the one row of a horizontal one
    int first = 0;
    int last = 0;
};

int PixelOfMiddle(float middle) {
    return int(std::lround(middle - 0.5f));
}

// In drawable pixels, rid of float noise (a fraction of a pixel that GL's rule does not see).
float InPixels(float at, float pixel) {
    return float(std::round(double(at) / double(pixel) * 1024.0) / 1024.0);
}

Lit Rasterise(const TLitVert line[2], float pixelW, float pixelH) {
    const TVec3 a = {InPixels(line[0].pos.x, pixelW), InPixels(line[0].pos.y, pixelH), 0.0f};
    const TVec3 b = {InPixels(line[1].pos.x, pixelW), InPixels(line[1].pos.y, pixelH), 0.0f};
    const bool vertical = a.x == b.x;
    const float from = vertical ? a.y : a.x;
    const float to = vertical ? b.y : b.x;
    const float across = vertical ? a.x : a.y;
    EXPECT_EQ(across - std::floor(across), 0.5f) << "the line runs through pixel middles";
    // Middles at i + 0.5 in [from, to) going forward, in (to, from] going back.
    const int step = to > from ? 1 : -1;
    const int first = step > 0 ? int(std::ceil(from - 0.5f)) : int(std::floor(from - 0.5f));
    const int end = step > 0 ? int(std::ceil(to - 0.5f)) : int(std::floor(to - 0.5f));
    return {PixelOfMiddle(across), first, end - step};
}

struct LineCase {
    const char* name;
    TVec2 from, to;
    float scale; // drawable pixels per game pixel
    Lit lit;
};

TEST(LinePixels, WholeCoordinatesFillThePixelsAfterTheEdgeFromEndToEnd) {
    const LineCase cases[] = {
        {"a vertical grid line", {25, 15}, {25, 465}, 1.0f, {25, 15, 465}},
        {"the rightmost one", {425, 15}, {425, 465}, 1.0f, {425, 15, 465}},
        {"a horizontal one", {25, 40}, {425, 40}, 1.0f, {40, 25, 425}},
        {"the lowest one", {25, 465}, {425, 465}, 1.0f, {465, 25, 425}},
        {"drawn upwards", {25, 465}, {25, 15}, 1.0f, {25, 465, 15}},
        {"drawn leftwards", {425, 15}, {25, 15}, 1.0f, {15, 425, 25}},
        {"twice the size", {25, 15}, {25, 465}, 2.0f, {50, 30, 930}},
        {"twice the size, horizontal", {25, 465}, {425, 465}, 2.0f, {930, 50, 850}},
        {"one and a half times: edges on pixel middles", {25, 15}, {25, 465}, 1.5f, {37, 22, 697}},
        {"half a pixel in already", {25.5f, 15}, {25.5f, 465}, 1.0f, {25, 15, 465}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        TLitVert line[2];
        line[0].pos = {c.from.x, c.from.y, 0.0f};
        line[1].pos = {c.to.x, c.to.y, 0.0f};
        const float pixel = 1.0f / c.scale;
        PlaceLineOnPixels(line, 2, pixel, pixel);
        const Lit lit = Rasterise(line, pixel, pixel);
        EXPECT_EQ(lit.across, c.lit.across);
        EXPECT_EQ(lit.first, c.lit.first);
        EXPECT_EQ(lit.last, c.lit.last);
    }
}

TEST(LinePixels, LeavesWhatItCannotPlace) {
    TLitVert point[2];
    point[0].pos = point[1].pos = {10.0f, 10.0f, 0.0f};
    PlaceLineOnPixels(point, 2, 1.0f, 1.0f);
    EXPECT_EQ(point[1].pos.x, point[0].pos.x) << "a line of no length stays without one";
    EXPECT_EQ(point[1].pos.y, point[0].pos.y);

    TLitVert line[2];
    line[1].pos = {5.0f, 0.0f, 0.0f};
    PlaceLineOnPixels(line, 2, 0.0f, 1.0f);
    EXPECT_EQ(line[1].pos.x, 5.0f) << "an empty drawable moves nothing";
    PlaceLineOnPixels(line, 1, 1.0f, 1.0f);
    EXPECT_EQ(line[0].pos.x, 0.0f) << "one vertex is no line";
}

} // namespace
