// The baked fonts' 2x and 3x atlases: the 1x layout magnified, with ink that matches the 1x glyphs, and a
// description that the variants leave as it is.
#include "pflib/backend.h"
#include "pflib/png_decode.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct Image {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;
    int Alpha(uint32_t x, uint32_t y) const { return rgba[(size_t(y) * width + x) * 4 + 3]; }
};

Image Decoded(const fs::path& path) {
    const std::string bytes = ReadFile(path);
    Image image;
    if (!DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image.width, image.height,
                   image.rgba)) {
        ADD_FAILURE() << path << " does not decode";
    }
    return image;
}

struct Box {
    int code = 0;
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t width = 0;
    uint32_t height = 0;
};

// The glyph boxes of a baked description: one "$char" block a line.
std::vector<Box> Boxes(const std::string& description) {
    std::vector<Box> boxes;
    std::istringstream lines(description);
    std::string line;
    while (std::getline(lines, line)) {
        Box box;
        if (std::sscanf(line.c_str(), " $char { $code %d $tex_id 0 $coord %u %u $size %u %u", &box.code,
                        &box.x, &box.y, &box.width, &box.height) == 5) {
            boxes.push_back(box);
        }
    }
    return boxes;
}

struct FontCase {
    const char* name; // fonts/<name>.txt in the build's data
    int scale;
    size_t glyphs; // characters baked
};

void PrintTo(const FontCase& c, std::ostream* out) {
    *out << c.name << " at " << c.scale << "x";
}

class BakedVariant : public testing::TestWithParam<FontCase> {};

// Averaged down to 1x, each glyph's box holds the 1x glyph's coverage within a little of rounding and
// antialiasing; and no ink lies outside the boxes, where a neighbour's filtering could pick it up.
TEST_P(BakedVariant, HoldsTheOneXGlyphsMagnified) {
    const fs::path fonts = fs::path(VORPELUND_DATA_DIR) / "fonts";
    const std::string name = GetParam().name;
    const uint32_t k = uint32_t(GetParam().scale);
    const Image base = Decoded(fonts / (name + ".png"));
    const Image variant = Decoded(fonts / (name + "@" + std::to_string(k) + "x.png"));
    ASSERT_EQ(variant.width, base.width * k);
    ASSERT_EQ(variant.height, base.height * k);
    const std::vector<Box> boxes = Boxes(ReadFile(fonts / (name + ".txt")));
    ASSERT_EQ(boxes.size(), GetParam().glyphs);

    std::vector<bool> inBox(size_t(variant.width) * variant.height, false);
    double totalDifference = 0.0;
    double totalInk = 0.0;
    for (const Box& box : boxes) {
        double difference = 0.0;
        double ink = 0.0;
        for (uint32_t y = 0; y < box.height; ++y) {
            for (uint32_t x = 0; x < box.width; ++x) {
                int sum = 0;
                for (uint32_t dy = 0; dy < k; ++dy) {
                    for (uint32_t dx = 0; dx < k; ++dx) {
                        const uint32_t vx = (box.x + x) * k + dx;
                        const uint32_t vy = (box.y + y) * k + dy;
                        sum += variant.Alpha(vx, vy);
                        inBox[size_t(vy) * variant.width + vx] = true;
                    }
                }
                const int one = base.Alpha(box.x + x, box.y + y);
                difference += std::abs(double(sum) / double(k * k) - one);
                ink += one;
            }
        }
        // A glyph of one or two strokes may differ more than the whole font: a quarter of its ink is a fault.
        EXPECT_LE(difference, 0.25 * ink + 255.0) << "character " << box.code;
        totalDifference += difference;
        totalInk += ink;
    }
    EXPECT_LT(totalDifference, 0.05 * totalInk) << "the variant's glyphs differ from the 1x ones";
    int stray = 0;
    for (uint32_t y = 0; y < variant.height; ++y) {
        for (uint32_t x = 0; x < variant.width; ++x) {
            stray += !inBox[size_t(y) * variant.width + x] && variant.Alpha(x, y) != 0;
        }
    }
    EXPECT_EQ(stray, 0) << "pixels with ink outside every glyph box";
}

// The glyphs with a box: printable ASCII and Latin-1 for the text fonts, the score's digits and minus sign.
const FontCase kFonts[] = {{"default", 2, 191}, {"default", 3, 191}, {"title", 2, 191},
                           {"title", 3, 191},   {"score", 2, 11},    {"score", 3, 11}};
INSTANTIATE_TEST_SUITE_P(Fonts, BakedVariant, testing::ValuesIn(kFonts), [](const auto& info) {
    return std::string(info.param.name) + "_" + std::to_string(info.param.scale) + "x";
});

// Baking the variants changes neither the description nor the 1x atlas.
TEST(FontBaker, VariantsLeaveTheDescriptionAsItIs) {
    const TempFolder scratch;
    const fs::path& folder = scratch.Path();
    const std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    const std::string plain =
        std::string(VORPELUND_FONT_BAKER) + " " + font + " 15 " + folder.string() + " plain";
    const std::string scaled =
        std::string(VORPELUND_FONT_BAKER) + " " + font + " 15 " + folder.string() + " scaled 2 3";
    ASSERT_EQ(std::system(plain.c_str()), 0);
    ASSERT_EQ(std::system(scaled.c_str()), 0);

    std::string plainText = ReadFile(folder / "plain.txt");
    std::string scaledText = ReadFile(folder / "scaled.txt");
    // Each names its own texture; the rest is the same byte for byte.
    ASSERT_NE(plainText.find("\"plain.png\""), std::string::npos);
    plainText.replace(plainText.find("\"plain.png\""), 11, "\"scaled.png\"");
    EXPECT_EQ(plainText, scaledText);
    EXPECT_EQ(ReadFile(folder / "plain.png"), ReadFile(folder / "scaled.png"));
    EXPECT_TRUE(fs::exists(folder / "scaled@2x.png"));
    EXPECT_TRUE(fs::exists(folder / "scaled@3x.png"));
    EXPECT_FALSE(fs::exists(folder / "plain@2x.png"));
    // The game's own body font is that bake: the build's description is the one a plain bake writes.
    std::string shipped = ReadFile(fs::path(VORPELUND_DATA_DIR) / "fonts/default.txt");
    plainText.replace(plainText.find("\"scaled.png\""), 12, "\"fonts/default.png\"");
    EXPECT_EQ(plainText, shipped);
}

// A character set keeps those characters alone, at 1x and at every scale, in one layout.
TEST(FontBaker, ACharacterSetKeepsThoseCharactersAlone) {
    const TempFolder scratch;
    const fs::path& folder = scratch.Path();
    const std::string command = std::string(VORPELUND_FONT_BAKER) +
                                " /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf 38 " +
                                folder.string() + " digits 2 --chars=0123456789-";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::vector<int> codes;
    for (const Box& box : Boxes(ReadFile(folder / "digits.txt"))) {
        codes.push_back(box.code);
    }
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<int>{'-', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}));
    const Image base = Decoded(folder / "digits.png");
    const Image variant = Decoded(folder / "digits@2x.png");
    EXPECT_LE(base.width * base.height, 128u * 128u) << "eleven glyphs need no big atlas";
    EXPECT_EQ(variant.width, 2 * base.width);
    EXPECT_EQ(variant.height, 2 * base.height);
}

} // namespace
