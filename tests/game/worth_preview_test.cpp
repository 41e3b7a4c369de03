// The worth beside the pointer, on the headless backend's records: a plate under every glyph, inside the
// board wherever the pointer is, and gold that reads on it over the brightest and the darkest backdrop.
#include "game/board.h"
#include "game/worth_preview.h"
#include "pflib/headless/headless.h"
#include "render/font_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using headless::RenderRecord;

namespace {

struct Box {
    float x0, y0, x1, y1;
};

// Takes the four vertices from first on as one quad, which must all exist. Using the smallest and
// largest values makes the order of the corners irrelevant.
Box BoxOf(const std::vector<TLitVert>& vertices, size_t first) {
    Box box = {vertices[first].pos.x, vertices[first].pos.y, vertices[first].pos.x, vertices[first].pos.y};
    for (size_t k = first; k < first + 4; ++k) {
        box.x0 = std::min(box.x0, vertices[k].pos.x);
        box.y0 = std::min(box.y0, vertices[k].pos.y);
        box.x1 = std::max(box.x1, vertices[k].pos.x);
        box.y1 = std::max(box.y1, vertices[k].pos.y);
    }
    return box;
}

// WCAG's relative luminance of an sRGB colour.
double Luminance(double r, double g, double b) {
    // Undoes the sRGB curve, which is a straight line near black and a power above it. The weights
    // of the sum apply to linear light only.
    auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

// The WCAG ratio, from 1 for equal luminances to 1.05 / 0.05 = 21 for white on black. The lighter
// one goes on top, so the order of the arguments does not matter.
double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// A greyscale print or screen: the sRGB values mixed by the television weights, as image tools do.
double Grey(double r, double g, double b) {
    // The weights add up to 1, so a colour that is already grey keeps its value.
    return 0.299 * r + 0.587 * g + 0.114 * b;
}

class WorthPreview : public ::testing::Test {
  protected:
    void SetUp() override {
        // Clears the backend's state before the font is loaded, and TearDown does so again so that
        // nothing reaches the next test.
        headless::Reset();
        TFile::SetDataRoot(VORPELUND_DATA_DIR);
        CreateFontManager();
        font = GetFont("fonts/default.txt");
        ASSERT_NE(font, nullptr);
    }
    void TearDown() override {
        DestroyFontManager();
        headless::Reset();
    }

    const nsFont* font = nullptr;
};

} // namespace

TEST_F(WorthPreview, APlateUnderTheGoldInsideTheBoardWhereverThePointerIs) {
    constexpr float kRight = nsBoard::kLeft + nsBoard::kCellSize * nsBoard::kColumns;
    constexpr float kBottom = nsBoard::kTop + nsBoard::kCellSize * nsBoard::kRows;
    struct Case {
        const char* name;
        TVec2 pointer;
        int32_t worth;
        // The plate normally goes to the right of the pointer and changes sides where the board's
        // right edge leaves no room. The five digits of 82944 at that edge are the widest text in
        // the tightest place.
        bool leftOfPointer;
    } cases[] = {
        {"mid-board", {200.0f, 240.0f}, 81, false},
        {"the last column's middle", {412.0f, 240.0f}, 144, true},
        {"the last column's right edge", {424.0f, 240.0f}, 82944, true},
        {"the first column", {26.0f, 240.0f}, 9, false},
        {"the top row", {200.0f, 16.0f}, 49, false},
        {"the top right corner", {424.0f, 15.0f}, 1024, true},
        {"the bottom row", {200.0f, 464.0f}, 16, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headless::ClearRecords();
        DrawWorthPreview(font, c.worth, c.pointer);
        std::vector<Box> plates;
        std::vector<TColor32> plateColors;
        std::vector<Box> glyphs;
        std::vector<TColor32> glyphColors;
        for (const RenderRecord& draw : headless::Records()) {
            if (draw.kind != RenderRecord::kDraw && draw.kind != RenderRecord::kDrawIndexed) {
                continue;
            }
            // Steps through whole quads only: v + 3 has to be a valid index before BoxOf reads
            // four vertices.
            for (size_t v = 0; v + 3 < draw.vertices.size(); v += 4) {
                // The texture tells the two apart: the plate is a plain fill without one, the
                // glyphs come from the font's.
                if (draw.texture.empty()) {
                    ASSERT_TRUE(glyphs.empty()) << "the plate is drawn under the text, before it";
                    plates.push_back(BoxOf(draw.vertices, v));
                    plateColors.push_back(draw.vertices[v].color);
                } else {
                    glyphs.push_back(BoxOf(draw.vertices, v));
                    glyphColors.push_back(draw.vertices[v].color);
                }
            }
        }
        ASSERT_EQ(plates.size(), 1u);
        // One quad per digit, so 82944 needs five, and a missing glyph can't slip through the loop
        // below.
        ASSERT_EQ(glyphs.size(), std::to_string(c.worth).size());
        const Box plate = plates[0];
        EXPECT_GE(plate.x0, nsBoard::kLeft);
        EXPECT_LE(plate.x1, kRight);
        EXPECT_GE(plate.y0, nsBoard::kTop);
        EXPECT_LE(plate.y1, kBottom);
        for (const Box& glyph : glyphs) {
            // The sides need at least one pixel of plate beyond the glyph, while at the top and
            // bottom the two may touch.
            EXPECT_GE(glyph.x0, plate.x0 + 1.0f);
            EXPECT_LE(glyph.x1, plate.x1 - 1.0f);
            EXPECT_GE(glyph.y0, plate.y0);
            EXPECT_LE(glyph.y1, plate.y1);
        }
        // Clear of the pointer's arrow, which points up and left from its tip.
        if (c.leftOfPointer) {
            EXPECT_LT(plate.x1, c.pointer.x);
        } else {
            EXPECT_GT(plate.x0, c.pointer.x);
        }

        // The gold over the plate, the plate over white (a lit cell, a sparkle) and over black.
        const TColor32 p = plateColors[0];
        const TColor32 g = glyphColors[0];
        const double alpha = p.GetAlpha() / 255.0;
        const double gold[3] = {g.GetRed() / 255.0, g.GetGreen() / 255.0, g.GetBlue() / 255.0};
        // White and black are the two ends: over any other backdrop each channel of the plate
        // comes out between these two results.
        for (double backdrop : {1.0, 0.0}) {
            double under[3];
            const double plateRgb[3] = {p.GetRed() / 255.0, p.GetGreen() / 255.0, p.GetBlue() / 255.0};
            for (int i = 0; i < 3; ++i) {
                // Ordinary alpha blending. A plate value of 0.1 at alpha 0.8, for example, becomes
                // 0.08 + 0.2 = 0.28 over white and 0.08 over black.
                under[i] = alpha * plateRgb[i] + (1.0 - alpha) * backdrop;
            }
            // 4.5 to 1 is the WCAG AA minimum for text of normal size.
            EXPECT_GE(Contrast(Luminance(gold[0], gold[1], gold[2]), Luminance(under[0], under[1], under[2])),
                      4.5)
                << "over " << backdrop;
            const double goldGrey = Grey(gold[0], gold[1], gold[2]);
            const double underGrey = Grey(under[0], under[1], under[2]);
            // Two colours can differ in hue and still turn into similar greys, so the limit is
            // checked again without colour. With three equal channels Luminance simply gives the
            // linear value of that grey.
            EXPECT_GE(
                Contrast(Luminance(goldGrey, goldGrey, goldGrey), Luminance(underGrey, underGrey, underGrey)),
                4.5)
                << "in greyscale, over " << backdrop;
        }
    }
}

// Each call lacks one thing only, so both the zero worth and the null font must stop the drawing
// by themselves, plate included.
TEST_F(WorthPreview, NothingForNoWorthOrNoFont) {
    headless::ClearRecords();
    DrawWorthPreview(font, 0, {200.0f, 240.0f});
    DrawWorthPreview(nullptr, 9, {200.0f, 240.0f});
    EXPECT_EQ(headless::DrawCount(), 0u);
}
