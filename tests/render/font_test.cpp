// Bitmap fonts: loading font files, the font list, measuring, and the glyph quads drawn for a text.
#include "config/parse_reader.h"
#include "pflib/headless/headless.h"
#include "render/font_manager.h"
#include "render/text_draw.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using headless::RenderRecord;

// Two glyphs on fonts/a.png (128 by 64): "A" sits on the pen line, "g" hangs 3 below it, so the line is
// 11 high with a descent of 3.
const char* const kTwoLetters = R"(
$version 1
$textures {
    $tex "fonts/a.png"
}
$chars_data {
    $char { $code 65 $tex_id 0 $coord 32 16 $size 6 8 $offs 0 8 $step 5 }
    $char { $code 103 $tex_id 0 $coord 40 16 $size 6 10 $offs 1 7 $step 5 }
}
)";

class Font : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::Reset();
        mRoot.Copy("fonts/a.png", "tests/render/fixtures/tex128x64.png");
        mRoot.Copy("fonts/b.png", "tests/render/fixtures/tex64x32.png");
        // A fatal failure here makes gtest skip the test body, so the tests may use gFontManager
        // without a null check.
        ASSERT_TRUE(CreateFontManager());
    }
    // gtest runs this after a failed ASSERT in the body too, so fonts held by the global manager
    // don't carry over into the next test.
    void TearDown() override { DestroyFontManager(); }

    // Writes the text under the data root, then asks for it by name. A font that loaded stays in
    // the manager's list, so a second Load under the same name would return the first font and
    // ignore the new text. A test that loads several good fonts therefore gives each its own name.
    // Returns nullptr when the file doesn't make a font.
    nsFont* Load(const std::string& text, const char* name = "fonts/test.txt") {
        mRoot.Write(name, text);
        return GetFont(name);
    }

    // The pointers lead into the backend's own record list, so use them before the next
    // ClearRecords or draw. Other record kinds, such as setting a texture, are skipped, which
    // makes the size of the result the number of flushes.
    static std::vector<const RenderRecord*> Draws() {
        std::vector<const RenderRecord*> draws;
        for (const RenderRecord& record : headless::Records()) {
            if (record.kind == RenderRecord::kDrawIndexed || record.kind == RenderRecord::kDraw) {
                draws.push_back(&record);
            }
        }
        return draws;
    }

    // Destroyed after TearDown has run, so the folder still exists while the manager releases its
    // fonts.
    TempFolder mRoot;
};

// The name is what identifies a font, compared without regard to case or slash direction. The list
// is doubly linked, newest first: next leads to the older font, prev to the newer one.
TEST_F(Font, NamesDifferingInCaseAndSlashesShareOneFont) {
    nsFont* font = Load(kTwoLetters, "fonts/test.txt");
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(font->name, "fonts/test.txt");
    // Gone from disk: the second request must be answered from the list, without opening the file.
    mRoot.Remove("fonts/test.txt");
    // Both differences at once: upper case letters and a backslash. A lookup that folded only one
    // of them would miss the list and return nullptr, as the file can no longer be opened.
    EXPECT_EQ(GetFont("FONTS\\Test.TXT"), font);
    EXPECT_EQ(GetFont("fonts/test.txt"), font);

    // The same text under another name makes a second font, so equal content is not shared.
    nsFont* other = Load(kTwoLetters, "fonts/other.txt");
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, font);
    EXPECT_EQ(gFontManager->fonts, other) << "the newest font heads the list";
    EXPECT_EQ(other->next, font);
    EXPECT_EQ(font->prev, other);
}

// A failed request leaves no entry in the list. If the failure were remembered, the file written
// afterwards would never be found under that name.
TEST_F(Font, AFailedLoadIsTriedAgain) {
    EXPECT_EQ(GetFont("fonts/late.txt"), nullptr);
    EXPECT_EQ(gFontManager->fonts, nullptr);
    mRoot.Write("fonts/late.txt", kTwoLetters);
    EXPECT_NE(GetFont("fonts/late.txt"), nullptr);
}

// Each text lacks something a font can't do without: a texture that loads, a $chars_data block, or
// at least one accepted $char. In the last case code 300 is above 255 and $tex_id 1 points past
// the single texture, so both blocks are dropped and no character remains.
TEST_F(Font, FilesThatDoNotMakeAFont) {
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"empty file", ""},
        {"no textures", "$chars_data { $char { $code 65 $size 6 8 } }"},
        {"texture does not load",
         R"($textures { $tex "fonts/none.png" } $chars_data { $char { $code 65 } })"},
        {"texture name not a string", "$textures { $tex 5 } $chars_data { $char { $code 65 } }"},
        {"no chars_data", R"($textures { $tex "fonts/a.png" } $char { $code 65 })"},
        {"no char blocks", R"($textures { $tex "fonts/a.png" } $chars_data { $other { $code 65 } })"},
        {"every char rejected", R"($textures { $tex "fonts/a.png" }
            $chars_data { $char { $code 300 } $char { $code 65 $tex_id 1 } })"},
    };
    // The cases can share the default file name because a failure is not kept. Were one of them to
    // load by mistake, the later cases would get that font back and fail as well.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Load(c.text), nullptr);
    }
    EXPECT_EQ(GetFont(nullptr), nullptr);
    EXPECT_EQ(GetFont(""), nullptr);
    EXPECT_EQ(GetFont("fonts/missing.txt"), nullptr);
    // Seven bad files and three bad names later the list is still empty: no half-built font was
    // linked in.
    EXPECT_EQ(gFontManager->fonts, nullptr);
}

// The same $char is read under each version. Without $version, or with 0, the step is width plus
// the x of $offs, 6 + 0 = 6, and $step 99 is ignored. The stored y offset is the bottom's height
// plus the glyph height, 8 + 8 = 16. From version 1 on, $step and $offs are taken as written,
// giving 99 and 8.
TEST_F(Font, OffsetConventionsByVersion) {
    struct Case {
        const char* name;
        const char* version;
        float step, offsX, offsY;
    } cases[] = {
        // Version 0: the x of "offs" is extra advance, the y the bottom's height above the pen line.
        {"no version", "", 6.0f, 0.0f, 16.0f},
        {"version 0", "$version 0", 6.0f, 0.0f, 16.0f},
        {"version 1", "$version 1", 99.0f, 0.0f, 8.0f},
        {"version 2", "$version 2", 99.0f, 0.0f, 8.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = std::string(c.version) + R"(
            $textures { $tex "fonts/a.png" }
            $chars_data { $char { $code 65 $coord 32 16 $size 6 8 $offs 0 8 $step 99 } })";
        // One file per case, since a name already in the list would return the font of the case
        // before.
        const std::string name = std::string("fonts/") + c.name + ".txt";
        nsFont* font = Load(text, name.c_str());
        ASSERT_NE(font, nullptr);
        const nsGlyph& glyph = font->glyphs['A'];
        EXPECT_FLOAT_EQ(glyph.step, c.step);
        EXPECT_FLOAT_EQ(glyph.offs.x, c.offsX);
        EXPECT_FLOAT_EQ(glyph.offs.y, c.offsY);
        EXPECT_FLOAT_EQ(glyph.size.y, 8.0f);
        // The texture rectangle doesn't depend on the version: 32 / 128 and 16 / 64 both give
        // 0.25.
        EXPECT_FLOAT_EQ(glyph.uvPos.x, 0.25f);
        EXPECT_FLOAT_EQ(glyph.uvPos.y, 0.25f);
        EXPECT_FLOAT_EQ(glyph.uvSize.x, 6.0f / 128.0f);
        EXPECT_FLOAT_EQ(glyph.uvSize.y, 8.0f / 64.0f);
    }
}

// Line height is the highest top plus the deepest bottom, which may come from different
// characters. "A" reaches 8 above the pen and "g" only 7, while "g" goes 10 - 7 = 3 below, so 8 +
// 3 = 11, more than either glyph's own height.
TEST_F(Font, LineHeightAndDescentSpanEveryCharacter) {
    nsFont* font = Load(kTwoLetters);
    ASSERT_NE(font, nullptr);
    EXPECT_FLOAT_EQ(font->lineHeight, 11.0f);
    EXPECT_FLOAT_EQ(font->descent, 3.0f);
}

// A block counts when its code is within 0 to 255 and its texture index names a loaded texture.
// Fractions are cut off, not rounded: $tex_id 1.9 means texture 1 and $code 255.9 means 255, where
// rounding would push both out of range. A bad block is dropped alone and the rest of the font
// still loads.
TEST_F(Font, CharBlocksOutOfRangeAreIgnored) {
    nsFont* font = Load(R"(
        $version 1
        $textures { $tex "fonts/a.png" $tex "fonts/b.png" }
        $chars_data {
            $char { $code 300 $tex_id 0 $size 1 1 $step 1 }
            $char { $code -5 $tex_id 0 $size 1 1 $step 1 }
            $char { $code 66 $tex_id 2 $size 1 1 $step 1 }
            $char { $code 67 $tex_id -1 $size 1 1 $step 1 }
            $char { $code 68 $size 1 1 $step 4 }
            $char { $code 69 $tex_id 1.9 $size 1 1 $step 5 }
            $char { $code 255.9 $tex_id 0 $size 1 1 $step 6 }
            $other { $code 70 $tex_id 0 $step 7 }
        }
    )");
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(font->textures.size(), 2u);
    for (int code = 0; code < 256; ++code) {
        // A glyph counts as defined when it has a texture. Code 70 must stay undefined because its
        // block is called $other, not $char.
        const bool defined = code == 'D' || code == 'E' || code == 255;
        EXPECT_EQ(static_cast<bool>(font->glyphs[code].texture), defined) << "code " << code;
    }
    EXPECT_EQ(font->glyphs['D'].texture, font->textures[0]) << "no tex_id means the first texture";
    EXPECT_EQ(font->glyphs['E'].texture, font->textures[1]);
    EXPECT_FLOAT_EQ(font->glyphs[255].step, 6.0f);
}

// $tex_id counts the textures that loaded, not the $tex lines. The missing file leaves no empty
// slot, so index 0 here means b.png. The coordinates follow that texture's size: 32 / 64 = 0.5 and
// 8 / 32 = 0.25.
TEST_F(Font, ATextureThatFailsMovesTheLaterOnesDown) {
    nsFont* font = Load(R"(
        $version 1
        $textures { $tex "fonts/none.png" $tex "fonts/b.png" }
        $chars_data { $char { $code 65 $tex_id 0 $coord 32 16 $size 8 8 } }
    )");
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(font->textures.size(), 1u);
    EXPECT_EQ(font->glyphs['A'].texture->GetName(), str("fonts/b.png"));
    EXPECT_FLOAT_EQ(font->glyphs['A'].uvPos.x, 0.5f) << "measured on the 64 by 32 texture";
    EXPECT_FLOAT_EQ(font->glyphs['A'].uvSize.y, 0.25f);
}

// The second block for a code changes only the keys it gives, and the derived values are worked
// out again from the raw file values. With no $version, the kept $offs 1 8 and the new $size 4 8
// give a step of 4 + 1 = 5 and a y offset of 8 + 8 = 16. Adding to the already derived 16 would
// give 24.
TEST_F(Font, ARepeatedCodeKeepsTheFileValuesItDoesNotRepeat) {
    nsFont* font = Load(R"(
        $textures { $tex "fonts/a.png" }
        $chars_data {
            $char { $code 65 $coord 32 16 $size 6 8 $offs 1 8 }
            $char { $code 65 $size 4 8 }
        }
    )");
    ASSERT_NE(font, nullptr);
    const nsGlyph& glyph = font->glyphs['A'];
    EXPECT_FLOAT_EQ(glyph.uvPos.x, 0.25f);
    EXPECT_FLOAT_EQ(glyph.size.x, 4.0f);
    EXPECT_FLOAT_EQ(glyph.step, 5.0f) << "extra advance 1 after a 4 wide character";
    EXPECT_FLOAT_EQ(glyph.offs.y, 16.0f);
}

// The width is the sum of the steps, not of the glyph widths: 5 + 7 = 12 for "AB". A count of 0
// means the whole text, and a count past the end stops at the end. The undefined "x" adds nothing.
TEST_F(Font, MeasureTextSumsTheSteps) {
    nsFont* font = Load(R"(
        $version 1
        $textures { $tex "fonts/a.png" }
        $chars_data {
            $char { $code 65 $size 6 8 $offs 0 8 $step 5 }
            $char { $code 66 $size 6 8 $offs 0 8 $step 7 }
        }
    )");
    ASSERT_NE(font, nullptr);
    struct Case {
        const char* text;
        uint32_t count;
        float width;
    } cases[] = {
        {"AB", 0, 12.0f}, {"AB", 1, 5.0f}, {"AB", 5, 12.0f}, {"AxB", 0, 12.0f}, {"", 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" " << c.count);
        const TVec2 extent = MeasureText(font, c.text, c.count);
        EXPECT_FLOAT_EQ(extent.x, c.width);
        // The height is the font's line height whatever the text, even for an empty one. Only null
        // text, checked below, gives a height of 0.
        EXPECT_FLOAT_EQ(extent.y, 8.0f);
    }
    const TVec2 none = MeasureText(font, nullptr);
    EXPECT_FLOAT_EQ(none.x, 0.0f);
    EXPECT_FLOAT_EQ(none.y, 0.0f);
}

// The horizontal and vertical scales differ, so mixing up the axes would show. Left is 10 + 1 * 2
// = 12 and right is 12 + 6 * 2 = 24; top is 20 - 7 = 13 and bottom is 13 + 10 = 23. The corners
// run top-left, bottom-left, bottom-right, top-right.
TEST_F(Font, GlyphQuadCornersCoordinatesAndColour) {
    nsFont* font = Load(kTwoLetters);
    ASSERT_NE(font, nullptr);
    DrawTextAt({10.0f, 20.0f}, font, "g", {2.0f, 1.0f}, {1.0f, 0.5f, 0.0f, 1.0f});
    const auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0]->vertices.size(), 4u);
    // "g": offs (1, 7), size 6 by 10, at coord (40, 16) of 128 by 64.
    const float expected[4][4] = {
        {12, 13, 40.0f / 128, 16.0f / 64},
        {12, 23, 40.0f / 128, 26.0f / 64},
        {24, 23, 46.0f / 128, 26.0f / 64},
        {24, 13, 46.0f / 128, 16.0f / 64},
    };
    for (size_t i = 0; i < 4; ++i) {
        const TLitVert& vertex = draws[0]->vertices[i];
        EXPECT_FLOAT_EQ(vertex.pos.x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(vertex.pos.y, expected[i][1]) << i;
        EXPECT_FLOAT_EQ(vertex.uv.x, expected[i][2]) << i;
        EXPECT_FLOAT_EQ(vertex.uv.y, expected[i][3]) << i;
        // Colour parts are cut to whole numbers: 0.5 * 255 = 127.5 becomes 127.
        EXPECT_EQ(vertex.color, TColor32(255, 127, 0, 255));
    }
}

TEST_F(Font, SpacesAndUndefinedCharacters) {
    // Leaves $chars_data open, so that each case can add characters before closing the brace.
    const std::string letters = R"(
        $version 1
        $textures { $tex "fonts/a.png" }
        $chars_data {
            $char { $code 65 $size 4 8 $offs 0 8 $step 5 }
            $char { $code 233 $size 4 8 $offs 0 8 $step 5 }
    )";
    struct Case {
        const char* name;
        std::string font;
        const char* text;
        std::vector<float> lefts;
    } cases[] = {
        {"undefined space: no gap", letters + "}", "A A", {0, 5}},
        {"defined space moves the pen", letters + "$char { $code 32 $step 3 } }", "A A", {0, 8}},
        {"undefined letter is skipped", letters + "}", "AxA", {0, 5}},
        {"Latin-1 code above 127", letters + "}", "A\xe9", {0, 5}},
    };
    // An undefined character gives no quad and no advance, so the second "A" starts at 5. A
    // defined space gives no quad either but adds its step, 5 + 3 = 8. Byte 0xE9 must be looked up
    // as 233; taken as a signed char it would be a negative index.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string("fonts/") + c.name + ".txt";
        nsFont* font = Load(c.font, name.c_str());
        ASSERT_NE(font, nullptr);
        headless::ClearRecords();
        DrawTextAt({0.0f, 0.0f}, font, c.text, {1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
        const auto draws = Draws();
        ASSERT_EQ(draws.size(), 1u);
        // Four vertices per quad, so this also proves that the space or the skipped letter added
        // no quad of its own.
        ASSERT_EQ(draws[0]->vertices.size(), c.lefts.size() * 4);
        for (size_t q = 0; q < c.lefts.size(); ++q) {
            EXPECT_FLOAT_EQ(draws[0]->vertices[q * 4].pos.x, c.lefts[q]) << "quad " << q;
        }
    }
}

// Quads gather until the texture changes, then go out in one draw. The order of the text is kept
// rather than grouped by texture, so "ABA" takes three flushes, although its first and last
// letters share a texture.
TEST_F(Font, EachRunOnOneTextureIsOneFlush) {
    nsFont* font = Load(R"(
        $version 1
        $textures { $tex "fonts/a.png" $tex "fonts/b.png" }
        $chars_data {
            $char { $code 65 $tex_id 0 $size 4 8 $offs 0 8 $step 5 }
            $char { $code 66 $tex_id 1 $size 4 8 $offs 0 8 $step 5 }
        }
    )");
    ASSERT_NE(font, nullptr);
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, size_t>> flushes; // texture at the draw, quads
    } cases[] = {
        {"AB", {{"fonts/a.png", 1}, {"fonts/b.png", 1}}},
        {"AAB", {{"fonts/a.png", 2}, {"fonts/b.png", 1}}},
        {"BBA", {{"fonts/b.png", 2}, {"fonts/a.png", 1}}},
        {"ABA", {{"fonts/a.png", 1}, {"fonts/b.png", 1}, {"fonts/a.png", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        headless::ClearRecords();
        DrawTextAt({0.0f, 0.0f}, font, c.text, {1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
        const auto draws = Draws();
        ASSERT_EQ(draws.size(), c.flushes.size());
        for (size_t i = 0; i < draws.size(); ++i) {
            EXPECT_EQ(draws[i]->kind, RenderRecord::kDrawIndexed);
            EXPECT_EQ(draws[i]->texture, c.flushes[i].first) << "flush " << i;
            EXPECT_EQ(draws[i]->vertices.size(), c.flushes[i].second * 4) << "flush " << i;
        }
    }
}

// The batch starts with room for 100 quads (see the FontManager test) and must grow instead of
// flushing halfway. 250 quads make 1000 vertices, and vertex 996 = 249 * 4 is the first corner of
// the last quad. The capacity ends at 300, the next full hundred above 250.
TEST_F(Font, ALineLongerThanTheBatchIsStillOneFlush) {
    nsFont* font = Load(kTwoLetters);
    ASSERT_NE(font, nullptr);
    const std::string text(250, 'A');
    DrawTextAt({0.0f, 0.0f}, font, text.c_str(), {1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    const auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->vertices.size(), 1000u);
    EXPECT_FLOAT_EQ(draws[0]->vertices[996].pos.x, 249.0f * 5.0f);
    EXPECT_EQ(gFontManager->render.capacity, 300u);
}

// "Ag" is 5 + 5 = 10 wide and the line is 11 high with a descent of 3, all multiplied by the
// scale. Right alignment moves the pen left by the full width, centring by half of it. With both
// centred at scale 2, x is 100 - 20 / 2 = 90 and y is 50 + 22 / 2 - 6 = 55. Left and bottom leave
// the pen where it was given.
TEST_F(Font, AlignmentPlacesThePen) {
    nsFont* font = Load(kTwoLetters);
    ASSERT_NE(font, nullptr);
    struct Case {
        const char* name;
        int flags;
        float scale;
        TVec2 pos;
        TVec2 pen;
    } cases[] = {
        {"none", 0, 1, {100, 50}, {100, 50}},
        {"left bottom", kAlignLeft | kAlignBottom, 1, {100, 50}, {100, 50}},
        {"right", kAlignRight, 1, {100, 50}, {90, 50}},
        {"centre", kAlignHCenter, 1, {100, 50}, {95, 50}},
        {"centre at scale 2", kAlignHCenter, 2, {100, 50}, {90, 50}},
        // Top: the "A" top (8 above the pen) touches y 50.
        {"top", kAlignTop, 1, {100, 50}, {100, 58}},
        {"top at scale 2", kAlignTop, 2, {100, 50}, {100, 66}},
        // Centre: 50 + 11 / 2 - 3 = 52.5, rounded up.
        {"vertical centre", kAlignVCenter, 1, {100, 50}, {100, 53}},
        {"both centred at scale 2", kAlignHCenter | kAlignVCenter, 2, {100, 50}, {90, 55}},
        {"fraction rounds up", kAlignLeft, 1, {100.2f, 49.5f}, {101, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headless::ClearRecords();
        DrawTextAligned(c.flags, font, {c.scale, c.scale}, "Ag", c.pos, {1.0f, 1.0f, 1.0f, 1.0f});
        const auto draws = Draws();
        ASSERT_EQ(draws.size(), 1u);
        ASSERT_EQ(draws[0]->vertices.size(), 8u);
        // The "A" quad's top-left is the pen moved up by its 8 pixel offset.
        EXPECT_FLOAT_EQ(draws[0]->vertices[0].pos.x, c.pen.x);
        EXPECT_FLOAT_EQ(draws[0]->vertices[0].pos.y, c.pen.y - 8.0f * c.scale);
    }
}

TEST_F(Font, NothingToDraw) {
    nsFont* font = Load(kTwoLetters);
    ASSERT_NE(font, nullptr);
    headless::ClearRecords();
    DrawTextAligned(kAlignHCenter, nullptr, {1.0f, 1.0f}, "A", {0.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    DrawTextAt({0.0f, 0.0f}, nullptr, "A", {1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    DrawTextAt({0.0f, 0.0f}, font, nullptr, {1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    // Stricter than an empty Draws(): with a null font or null text not even a texture change may
    // be recorded.
    EXPECT_TRUE(headless::Records().empty());
    // Only undefined characters: the texture is set, but nothing is flushed.
    DrawTextAt({0.0f, 0.0f}, font, "xyz", {1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    EXPECT_TRUE(Draws().empty());
}

// A plain TEST without the fixture, as it needs to begin with no manager. Until one exists,
// requests return nullptr and drawing does nothing.
TEST(FontManager, CreatedOnceDestroyedWithItsFonts) {
    headless::Reset();
    EXPECT_EQ(GetFont("fonts/default.txt"), nullptr) << "no manager yet";
    DrawTextAt({0.0f, 0.0f}, nullptr, "A", {1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f});

    ASSERT_TRUE(CreateFontManager());
    nsFontManager* manager = gFontManager;
    ASSERT_NE(manager, nullptr);
    // A second create reports success and keeps the existing manager, so fonts already handed out
    // stay valid.
    EXPECT_TRUE(CreateFontManager());
    EXPECT_EQ(gFontManager, manager);
    EXPECT_EQ(manager->render.capacity, 100u);
    DestroyFontManager();
    EXPECT_EQ(gFontManager, nullptr);
    // Destroying again with no manager left must do nothing.
    DestroyFontManager();
}

// The fonts the build bakes from DejaVu Sans.
TEST(BakedFont, CoverPrintableAsciiAndLatin1) {
    headless::Reset();
    TempFolder keepRoot;
    TFile::SetDataRoot(VORPELUND_DATA_DIR);
    ASSERT_TRUE(CreateFontManager());
    nsFont* body = GetFont("fonts/default.txt");
    nsFont* title = GetFont("fonts/title.txt");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(title, nullptr);
    for (const nsFont* font : {body, title}) {
        SCOPED_TRACE(font->name);
        ASSERT_EQ(font->textures.size(), 1u);
        for (int code = 0; code < 256; ++code) {
            // Codes 0 to 31 and 127 to 159 are control codes and must stay without a glyph. 160,
            // the no-break space, is the first code defined again.
            const bool printable = (code >= 32 && code <= 126) || code >= 160;
            EXPECT_EQ(static_cast<bool>(font->glyphs[code].texture), printable) << "code " << code;
        }
        EXPECT_GT(font->glyphs[' '].step, 2.0f) << "spaces need width";
        // Glyph rectangles stay inside the texture.
        for (int code = 32; code < 256; ++code) {
            // Codes 127 to 159 pass through here too, so the rectangle of an undefined glyph must
            // keep to the same limit.
            const nsGlyph& glyph = font->glyphs[code];
            EXPECT_LE(glyph.uvPos.x + glyph.uvSize.x, 1.0f) << code;
            EXPECT_LE(glyph.uvPos.y + glyph.uvSize.y, 1.0f) << code;
        }
    }
    // Limits rather than exact heights, so a small change in the baked size still passes while a
    // swapped or wrongly scaled font doesn't.
    EXPECT_GT(body->lineHeight, 14.0f);
    EXPECT_LT(body->lineHeight, 26.0f);
    EXPECT_GT(title->lineHeight, body->lineHeight * 1.5f);
    EXPECT_GT(body->descent, 2.0f);
    // No fixture here, so the test itself has to release the manager.
    DestroyFontManager();
}

} // namespace
