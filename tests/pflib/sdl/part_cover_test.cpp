// A redrawn rectangle under an opaque upright quad needs nothing drawn beneath it; anything that lets the
// picture behind show through, or leaves a pixel of the rectangle out, must not count.
#include "pflib/sdl/part_cover.h"

#include <gtest/gtest.h>

#include <vector>

using sdlbackend::DrawState;
using sdlbackend::HidesRect;

namespace {

struct Corner {
    float x, y;
    uint8_t alpha = 255;
};

// Four corners as the batch holds a quad: (0, 1, 2) and (0, 2, 3).
std::vector<TLitVert> Quad(const Corner* c) {
    std::vector<TLitVert> v(4);
    for (int i = 0; i < 4; ++i) {
        v[i].pos = {c[i].x, c[i].y, 0.0f};
        v[i].color = TColor32(255, 255, 255, c[i].alpha);
    }
    return v;
}

const uint16_t kQuad[6] = {0, 1, 2, 0, 2, 3};

// The quad spans 10..50 by 10..40 unless its corners say otherwise.
const Corner kUpright[4] = {{10, 10}, {50, 10}, {50, 40}, {10, 40}};
const Corner kTurned[4] = {{50, 40}, {10, 40}, {10, 10}, {50, 10}};
const Corner kFaded[4] = {{10, 10}, {50, 10}, {50, 40, 254}, {10, 40}};
const Corner kTilted[4] = {{30, 0}, {60, 25}, {30, 50}, {0, 25}};
const Corner kBowTie[4] = {{10, 10}, {10, 40}, {50, 10}, {50, 40}}; // the diagonal's ends side by side
const Corner kFlat[4] = {{10, 10}, {50, 10}, {50, 10}, {10, 10}};

struct Rect {
    float x0, y0, x1, y1;
};

TEST(PartCover, OnlyAnOpaqueUprightQuadOverTheWholeRectangleHidesIt) {
    const DrawState normal;
    DrawState opaque;
    opaque.blend = TRenderer::kBlendOpaque;
    DrawState add;
    add.blend = TRenderer::kBlendAdd;
    const struct {
        const char* name;
        const Corner* corners;
        DrawState state;
        bool textureOpaque;
        Rect rect;
        bool hides;
    } cases[] = {
        {"opaque picture over the rectangle", kUpright, normal, true, {20, 20, 30, 30}, true},
        {"edges on the rectangle's edges", kUpright, normal, true, {10, 10, 50, 40}, true},
        {"corners in the other turn", kTurned, normal, true, {20, 20, 30, 30}, true},
        {"drawn without blending, picture with holes", kUpright, opaque, false, {20, 20, 30, 30}, true},
        {"the rectangle reaches past its right edge", kUpright, normal, true, {20, 20, 50.5f, 30}, false},
        {"the rectangle reaches above it", kUpright, normal, true, {20, 9, 30, 30}, false},
        {"a picture with see-through texels", kUpright, normal, false, {20, 20, 30, 30}, false},
        {"one corner faded", kFaded, normal, true, {20, 20, 30, 30}, false},
        {"added light", kUpright, add, true, {20, 20, 30, 30}, false},
        {"a tilted quad whose box holds the rectangle", kTilted, normal, true, {25, 20, 35, 30}, false},
        {"a bow tie", kBowTie, normal, true, {20, 20, 30, 30}, false},
        {"flat", kFlat, normal, true, {20, 10, 30, 10}, false},
    };
    for (const auto& c : cases) {
        const auto v = Quad(c.corners);
        EXPECT_EQ(
            HidesRect(c.state, c.textureOpaque, v.data(), kQuad, c.rect.x0, c.rect.y0, c.rect.x1, c.rect.y1),
            c.hides)
            << c.name;
    }
}

} // namespace
