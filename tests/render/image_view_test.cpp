// Image views and lines: texture rectangles, corner placement, reading a view block, recorded draws.
#include "config/parse_reader.h"
#include "pflib/headless/headless.h"
#include "render/draw_lines.h"
#include "render/image_view.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

namespace {

using headless::RenderRecord;

// Fixture for views and lines: each test starts with a reset backend and two texture files. Both
// are copies of the same 128 by 64 image, so the expected coordinates are the same for either and
// only the name tells which one a view took.
class ImageView : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::Reset();
        mRoot.Copy("textures/wide.png", "tests/render/fixtures/tex128x64.png");
        mRoot.Copy("textures/cells.png", "tests/render/fixtures/tex128x64.png");
    }

    // The only draw recorded since the last ClearRecords.
    static const RenderRecord& OnlyDraw() {
        // If there are several draws the test fails, but the last one is still returned so that
        // the remaining checks can run.
        const RenderRecord* found = nullptr;
        for (const RenderRecord& record : headless::Records()) {
            if (record.kind == RenderRecord::kDraw || record.kind == RenderRecord::kDrawIndexed) {
                EXPECT_EQ(found, nullptr) << "more than one draw";
                found = &record;
            }
        }
        // Returned when nothing was drawn. It is static because the function returns a reference,
        // which has to outlive the call.
        static const RenderRecord none;
        // EXPECT and not ASSERT, because gtest's fatal checks only compile in functions returning
        // void.
        EXPECT_NE(found, nullptr);
        return found ? *found : none;
    }

    // Holds the texture files for as long as the test runs.
    TempFolder mRoot;
};

// Compares positions in the order the vertices were drawn. The small tolerance absorbs the
// rounding of sine and cosine in turned views. The size check comes first and returns on a
// mismatch, so the loop can't index past the recorded vertices.
void ExpectCorners(const RenderRecord& draw, const std::vector<TVec2>& corners) {
    ASSERT_EQ(draw.vertices.size(), corners.size());
    for (size_t i = 0; i < corners.size(); ++i) {
        EXPECT_NEAR(draw.vertices[i].pos.x, corners[i].x, 1e-4f) << "corner " << i;
        EXPECT_NEAR(draw.vertices[i].pos.y, corners[i].y, 1e-4f) << "corner " << i;
        EXPECT_EQ(draw.vertices[i].pos.z, 0.0f);
    }
}

// Pixels are divided by the texture size: a cell at (32, 0) of 32 by 32 spans 32 / 128 = 0.25 to
// 64 / 128 = 0.5 across and 0 to 32 / 64 = 0.5 down. A size of 0 means "to the edge", decided for
// each axis alone, so the last case has a right edge of 1 but a bottom of 16 / 64 = 0.25.
TEST_F(ImageView, TexRectOnAKnownTexture) {
    struct Case {
        const char* name;
        TVec2 pos, size, uv0, uv1;
    } cases[] = {
        {"a cell", {32, 0}, {32, 32}, {0.25f, 0}, {0.5f, 0.5f}},
        {"zero size runs to the edges", {32, 16}, {0, 0}, {0.25f, 0.25f}, {1, 1}},
        {"zero width only", {64, 0}, {0, 16}, {0.5f, 0}, {1, 0.25f}},
    };
    // One view serves all the cases, so SetTexRect must replace the whole rectangle and leave
    // nothing from the case before.
    nsImageView view;
    view.texture = TTexture::Get("textures/wide.png");
    ASSERT_TRUE(view.texture);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.SetTexRect(c.pos, c.size);
        EXPECT_TRUE(view.hasTexRect);
        EXPECT_FLOAT_EQ(view.uv0.x, c.uv0.x);
        EXPECT_FLOAT_EQ(view.uv0.y, c.uv0.y);
        EXPECT_FLOAT_EQ(view.uv1.x, c.uv1.x);
        EXPECT_FLOAT_EQ(view.uv1.y, c.uv1.y);
    }
}

// With a divisor of 1 the numbers pass through as coordinates: 0.25 + 0.5 = 0.75. The zero height
// still runs to the edge, giving 1.
TEST_F(ImageView, TexRectWithoutTextureCountsItAsOnePixel) {
    nsImageView view;
    view.SetTexRect({0.25f, 0.0f}, {0.5f, 0.0f});
    EXPECT_FLOAT_EQ(view.uv0.x, 0.25f);
    EXPECT_FLOAT_EQ(view.uv1.x, 0.75f);
    EXPECT_FLOAT_EQ(view.uv1.y, 1.0f);
}

// The constructor with a position and a size picks textures/cells.png by itself and sets the
// rectangle on it, so that file must be under the data root.
TEST_F(ImageView, CellsConstructorTakesTheCellTexture) {
    nsImageView view({32.0f, 0.0f}, {32.0f, 32.0f});
    ASSERT_TRUE(view.texture);
    EXPECT_EQ(view.texture->GetName(), str("textures/cells.png"));
    EXPECT_FLOAT_EQ(view.texSize.x, 32.0f);
    EXPECT_FLOAT_EQ(view.uv0.x, 0.25f);
    EXPECT_FLOAT_EQ(view.uv1.y, 0.5f);
}

// The origin is the pivot inside the view, and it lands on pos. The top-left is 100 - 16 = 84 and
// the far corner is 84 + 32 = 116. In the quarter turn the top-left, at (-16, -16) from the pivot,
// moves to (-16, 16), which is (84, 116) with y growing downwards. The vertex order stays the
// same; only the positions turn.
TEST_F(ImageView, DrawPlacesThePivotAndTurnsAboutIt) {
    struct Case {
        const char* name;
        float angle;
        std::vector<TVec2> corners; // top-left, bottom-left, bottom-right, top-right
    } cases[] = {
        {"unturned", 0.0f, {{84, 84}, {84, 116}, {116, 116}, {116, 84}}},
        // Counter-clockwise on screen: the top-left corner swings down to the bottom-left.
        {"quarter turn", std::numbers::pi_v<float> / 2.0f, {{84, 116}, {116, 116}, {116, 84}, {84, 84}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headless::ClearRecords();
        nsImageView view;
        view.origin = {16.0f, 16.0f};
        view.size = {32.0f, 32.0f};
        view.pos = {100.0f, 100.0f};
        view.angle = c.angle;
        view.Draw();
        const RenderRecord& draw = OnlyDraw();
        EXPECT_EQ(draw.drawType, TRenderer::kDrawTriangleFan);
        ExpectCorners(draw, c.corners);
    }
}

// Without a texture rectangle the view shows the whole texture, 0 to 1 on both axes. After
// SetTexRect the same view draws only that cell.
TEST_F(ImageView, DrawSetsTextureColourAndCoordinates) {
    nsImageView view;
    view.texture = TTexture::Get("textures/wide.png");
    view.size = {10.0f, 10.0f};
    view.color = {1.0f, 0.5f, 0.0f, 1.0f};
    view.Draw();
    {
        // This reference points at a record that ClearRecords removes below, so the inner block
        // ends its use before then.
        const RenderRecord& draw = OnlyDraw();
        EXPECT_EQ(draw.texture, "textures/wide.png");
        const float expected[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(draw.vertices[size_t(i)].color, TColor32(255, 127, 0, 255));
            EXPECT_FLOAT_EQ(draw.vertices[size_t(i)].uv.x, expected[i][0]) << i;
            EXPECT_FLOAT_EQ(draw.vertices[size_t(i)].uv.y, expected[i][1]) << i;
        }
    }

    headless::ClearRecords();
    view.SetTexRect({32.0f, 0.0f}, {32.0f, 32.0f});
    view.Draw();
    const RenderRecord& draw = OnlyDraw();
    const float expected[4][2] = {{0.25f, 0}, {0.25f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(draw.vertices[size_t(i)].uv.x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(draw.vertices[size_t(i)].uv.y, expected[i][1]) << i;
    }
}

// DrawAt sets the origin to zero and the change stays in the view after the call. With the old
// origin of 16 the corner would land on (34, 44) instead of (50, 60).
TEST_F(ImageView, DrawAtPutsTheTopLeftOnThePosition) {
    nsImageView view;
    view.origin = {16.0f, 16.0f};
    view.DrawAt({20.0f, 10.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {50.0f, 60.0f}, 0.0f);
    EXPECT_FLOAT_EQ(view.origin.x, 0.0f);
    EXPECT_FLOAT_EQ(view.origin.y, 0.0f);
    ExpectCorners(OnlyDraw(), {{50, 60}, {50, 70}, {70, 70}, {70, 60}});
}

TEST_F(ImageView, LoadReadsTheViewBlock) {
    struct Case {
        const char* name;
        std::string text;
        bool textured;
        TVec2 texSize, uv0, uv1;
    } cases[] = {
        {"texture only", R"($img { $texture "textures/wide.png" })", true, {0, 0}, {0, 0}, {1, 1}},
        {"full rectangle",
         R"($img { $texture "textures/wide.png" $tex_pos 32 16 $tex_size 32 32 })",
         true,
         {32, 32},
         {0.25f, 0.25f},
         {0.5f, 0.75f}},
        // One number: the height stays what the view had before (0 here), so it runs to the bottom edge.
        {"single size number",
         R"($img { $texture "textures/wide.png" $tex_size 64 })",
         true,
         {64, 0},
         {0, 0},
         {0.5f, 1}},
        {"missing texture file", R"($img { $texture "textures/none.png" })", false, {0, 0}, {0, 0}, {1, 1}},
        {"no texture key", R"($img { $tex_pos 1 1 })", false, {0, 0}, {1, 1}, {1, 1}},
    };
    // The full rectangle ends at (32 + 32) / 128 = 0.5 and (16 + 32) / 64 = 0.75. In the last case
    // there is no texture to divide by, so $tex_pos 1 1 gives 1 directly, and the missing size
    // runs to the edge, also 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy for each case, because the reader takes a pointer to writable text and the case
        // is const.
        std::string text = c.text;
        nsParseReader* reader = CreateReader(text.data());
        ASSERT_NE(reader, nullptr);
        // Load reads the keys of the block the reader is in, so $img must be entered first.
        ASSERT_TRUE(EnterBlock(reader, "img"));
        nsImageView view;
        // A texture set beforehand shows that Load drops the old one: both a missing file and a
        // missing key must leave the view without a texture.
        view.texture = TTexture::Get("textures/cells.png");
        // A texture that can't be loaded is not an error; Load still returns true.
        EXPECT_TRUE(view.Load(reader));
        EXPECT_EQ(static_cast<bool>(view.texture), c.textured);
        EXPECT_FLOAT_EQ(view.texSize.x, c.texSize.x);
        EXPECT_FLOAT_EQ(view.texSize.y, c.texSize.y);
        EXPECT_FLOAT_EQ(view.uv0.x, c.uv0.x);
        EXPECT_FLOAT_EQ(view.uv0.y, c.uv0.y);
        EXPECT_FLOAT_EQ(view.uv1.x, c.uv1.x);
        EXPECT_FLOAT_EQ(view.uv1.y, c.uv1.y);
        FreeReader(reader);
    }
}

// A null reader counts as success and resets the view: the old texSize of 5 goes back to 0 and the
// rectangle covers 0 to 1.
TEST_F(ImageView, LoadWithoutReaderGivesTheWholeUntexturedRectangle) {
    nsImageView view;
    view.texSize = {5.0f, 5.0f};
    EXPECT_TRUE(view.Load(nullptr));
    EXPECT_FALSE(view.texture);
    EXPECT_FLOAT_EQ(view.texSize.x, 0.0f);
    EXPECT_FLOAT_EQ(view.uv1.x, 1.0f);
}

// Each line is a strip of two vertices, recorded in a fixed order. A cross of size 6 reaches 3 to
// each side of its centre, 10 - 3 = 7 to 10 + 3 = 13, horizontal line first. The outline adds the
// offset to its corners, 1 + 100 = 101 and 2 + 200 = 202, and draws left, top, bottom, right in
// its own yellow.
TEST_F(ImageView, LinesAreUntexturedStrips) {
    struct Line {
        TVec2 from, to;
    };
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas can't capture anything and carry their
        // arguments as constants.
        void (*draw)();
        std::vector<Line> lines;
        TColor32 color;
    } cases[] = {
        {"line",
         [] {
             DrawLine({1, 2}, {3, 4}, {1.0f, 0.0f, 0.0f, 1.0f});
         },
         {{{1, 2}, {3, 4}}},
         TColor32(255, 0, 0, 255)},
        {"cross",
         [] {
             DrawCross({10, 20}, {1.0f, 0.0f, 0.0f, 1.0f}, 6.0f);
         },
         {{{7, 20}, {13, 20}}, {{10, 17}, {10, 23}}},
         TColor32(255, 0, 0, 255)},
        {"rectangle outline",
         [] {
             DrawRectOutline(1, 2, 11, 22, {100, 200});
         },
         {{{101, 202}, {101, 222}},
          {{101, 202}, {111, 202}},
          {{101, 222}, {111, 222}},
          {{111, 202}, {111, 222}}},
         TColor32(255, 255, 0, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headless::ClearRecords();
        // A textured draw before must not leak its texture into the lines.
        TRenderer::GetInstance()->SetTexture(TTexture::Get("textures/wide.png"));
        c.draw();
        std::vector<const RenderRecord*> draws;
        for (const RenderRecord& record : headless::Records()) {
            if (record.kind == RenderRecord::kDraw) {
                draws.push_back(&record);
            }
        }
        ASSERT_EQ(draws.size(), c.lines.size());
        for (size_t i = 0; i < draws.size(); ++i) {
            EXPECT_EQ(draws[i]->drawType, TRenderer::kDrawLineStrip);
            // An empty name means no texture was set at the draw, so the line functions have to
            // clear the one set above.
            EXPECT_EQ(draws[i]->texture, "");
            ASSERT_EQ(draws[i]->vertices.size(), 2u);
            EXPECT_FLOAT_EQ(draws[i]->vertices[0].pos.x, c.lines[i].from.x) << i;
            EXPECT_FLOAT_EQ(draws[i]->vertices[0].pos.y, c.lines[i].from.y) << i;
            EXPECT_FLOAT_EQ(draws[i]->vertices[1].pos.x, c.lines[i].to.x) << i;
            EXPECT_FLOAT_EQ(draws[i]->vertices[1].pos.y, c.lines[i].to.y) << i;
            EXPECT_EQ(draws[i]->vertices[0].color, c.color);
            EXPECT_EQ(draws[i]->vertices[1].color, c.color);
        }
    }
}

} // namespace
