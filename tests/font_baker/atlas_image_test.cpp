// Where a glyph drawn at a larger scale lands in the atlas: on the magnified 1x origin, clipped to the box.
#include "tools/font_baker/atlas_image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fills a glyph's whole box with one coverage value, so the shape in the image depends only on
// where the glyph lands and how it is clipped. The tests pass AtlasImage the 1x boxes, the ink,
// the scale and the 1x atlas size, then compare the result's alpha channel with a picture made of
// characters.
BakedGlyph Glyph(int x, int y, int width, int height, int left, int top, uint8_t ink) {
    BakedGlyph glyph;
    glyph.x = x;
    glyph.y = y;
    glyph.width = width;
    glyph.height = height;
    glyph.left = left;
    glyph.top = top;
    glyph.coverage.assign(size_t(width) * size_t(height), ink);
    return glyph;
}

// The alpha channel as rows of '.' (none) and '#' (some).
std::string Alpha(const std::vector<uint8_t>& rgba, int width) {
    // Any alpha above 0 gives '#', so ink of 9 and ink of 200 look the same here; an exact value
    // has to be checked on the bytes.
    std::string rows;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rows += rgba[i + 3] ? '#' : '.';
        if ((i / 4 + 1) % size_t(width) == 0) {
            rows += '\n';
        }
    }
    return rows;
}

struct PlacementCase {
    const char* name;
    BakedGlyph ink; // at scale 2, for the 1x box 1 1 size 2 2, left 1, top 3
    const char* alpha;
};

void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << c.name;
}

class Placement : public testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, LandsOnTheMagnifiedOrigin) {
    // The box is filled with 255: if its own coverage were drawn, the moved case would show it
    // around the smaller ink.
    const std::vector<BakedGlyph> boxes = {Glyph(1, 1, 2, 2, 1, 3, 255)};
    const std::vector<BakedGlyph> ink = {GetParam().ink};
    const std::vector<uint8_t> rgba = AtlasImage(boxes, ink, 2, 4, 4);
    ASSERT_EQ(rgba.size(), size_t(8 * 8 * 4));
    EXPECT_EQ(Alpha(rgba, 8), GetParam().alpha);
}

// The 1x origin is x 1 - 1 = 0 and y 1 + 3 = 4, so 0, 8 at scale 2. Ink with left 3 and top 5
// starts at x 0 + 3 = 3 and y 8 - 5 = 3. Left 1 and top 7 start at 1, 1, outside the magnified
// box, which spans 2 to 5 both ways.
const PlacementCase kPlacements[] = {
    {"FillsTheBox", Glyph(0, 0, 4, 4, 2, 6, 9),
     "........\n........\n..####..\n..####..\n..####..\n..####..\n"
     "........\n........\n"},
    {"MovedByItsOwnOffset", Glyph(0, 0, 2, 2, 3, 5, 9),
     "........\n........\n........\n...##...\n...##...\n"
     "........\n........\n........\n"},
    {"ClippedToTheBox", Glyph(0, 0, 6, 6, 1, 7, 9),
     "........\n........\n..####..\n..####..\n..####..\n"
     "..####..\n........\n........\n"},
};
INSTANTIATE_TEST_SUITE_P(AtlasImage, Placement, testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AtlasImage, OneXIsTheGlyphsAsPacked) {
    const std::vector<BakedGlyph> glyphs = {Glyph(1, 0, 2, 1, 0, 1, 200), Glyph(0, 2, 1, 2, 0, 2, 100)};
    const std::vector<uint8_t> rgba = AtlasImage(glyphs, glyphs, 1, 3, 4);
    EXPECT_EQ(Alpha(rgba, 3), ".##\n...\n#..\n#..\n");
    EXPECT_EQ(rgba[(2 * 3 + 0) * 4 + 3], 100);
    EXPECT_EQ(rgba[0], 255) << "the colour is white everywhere, so the text's colour tints it";
}

} // namespace
