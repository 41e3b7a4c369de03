// The quad batch: its index pattern through growth, flushing, and the 8-bit colour conversion.
#include "pflib/headless/headless.h"
#include "render/color32.h"
#include "render/font_render.h"
#include "render/ren_patch_buffer.h"

#include <gtest/gtest.h>

namespace {

// Quad q must read 4q+0, 4q+1, 4q+2, 4q+0, 4q+2, 4q+3.
void ExpectPattern(const nsRenPatchBuffer& batch, uint32_t firstQuad, uint32_t endQuad) {
    static const uint16_t kCorner[6] = {0, 1, 2, 0, 2, 3};
    for (uint32_t q = firstQuad; q < endQuad; ++q) {
        for (uint32_t i = 0; i < 6; ++i) {
            // A fatal assertion leaves only this helper, so the calling test carries on; a broken
            // pattern is reported once, at its first wrong index.
            ASSERT_EQ(batch.indices[q * 6 + i], q * 4 + kCorner[i]) << "quad " << q << " index " << i;
        }
    }
}

class RenPatchBuffer : public ::testing::Test {
  protected:
    // The flush test counts records exactly without clearing them first, so none may carry over
    // from an earlier test.
    void SetUp() override { headless::Reset(); }
};

TEST_F(RenPatchBuffer, IndexPatternSurvivesGrowth) {
    nsRenPatchBuffer batch;
    EXPECT_EQ(batch.capacity, 0u);
    // Reserving nothing must allocate nothing: the index pointer stays null.
    batch.Reserve(0);
    EXPECT_EQ(batch.indices, nullptr);

    batch.Reserve(100);
    ASSERT_EQ(batch.capacity, 100u);
    const uint16_t first12[12] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(batch.indices[i], first12[i]);
    }
    ExpectPattern(batch, 0, 100);

    // Growth has to fill in the new half as well as keep the old one. Index 600 is the first of
    // quad 100, so it must read vertex 100 * 4 = 400.
    batch.Reserve(200);
    ASSERT_EQ(batch.capacity, 200u);
    EXPECT_EQ(batch.indices[600], 400);
    ExpectPattern(batch, 0, 200);
}

TEST_F(RenPatchBuffer, CapacityStopsAtTheSixteenBitIndexLimit) {
    nsRenPatchBuffer batch;
    // 20000 quads would need 80000 vertices, but a 16-bit index reaches only 65536, so the request
    // is cut down to the limit.
    batch.Reserve(20000);
    ASSERT_EQ(batch.capacity, nsRenPatchBuffer::kMaxQuads);
    // The last quad holds the largest indices, where a wrap past 16 bits would show.
    ExpectPattern(batch, nsRenPatchBuffer::kMaxQuads - 1, nsRenPatchBuffer::kMaxQuads);
    EXPECT_EQ(batch.QuadAt(nsRenPatchBuffer::kMaxQuads), nullptr);
    EXPECT_NE(batch.QuadAt(nsRenPatchBuffer::kMaxQuads - 1), nullptr);
}

TEST_F(RenPatchBuffer, HundredFirstQuadGrowsAndKeepsEarlierQuads) {
    nsFontRender batch;
    // Unlike the plain batch, which starts at 0, this one has room for 100 quads from
    // construction.
    ASSERT_EQ(batch.capacity, 100u);
    nsGlyph glyph;
    glyph.size = {4.0f, 4.0f};
    glyph.step = 5.0f;
    for (int i = 0; i < 101; ++i) {
        batch.AddGlyph(glyph, {1.0f, 1.0f}, TColor32(1, 2, 3, 4));
    }
    EXPECT_EQ(batch.capacity, 200u);
    EXPECT_EQ(batch.quadCount, 101u);
    // The pen moves 5 per glyph, so each quad has its own x and a vertex lost or misplaced in the
    // growth shows up.
    for (uint32_t q = 0; q < 101; ++q) {
        ASSERT_FLOAT_EQ(batch.vertices[q * 4].pos.x, 5.0f * static_cast<float>(q)) << "quad " << q;
    }
    ExpectPattern(batch, 0, 200);

    // Only the 101 quads in use are drawn, not the 200 reserved: 404 vertices and 606 indices.
    // Vertex 400 opens quad 100, at x = 100 * 5.
    batch.FlushQuads();
    EXPECT_EQ(batch.quadCount, 0u);
    ASSERT_EQ(headless::Records().size(), 1u);
    const headless::RenderRecord& draw = headless::Records()[0];
    EXPECT_EQ(draw.kind, headless::RenderRecord::kDrawIndexed);
    EXPECT_EQ(draw.drawType, TRenderer::kDrawTriangles);
    EXPECT_EQ(draw.vertices.size(), 404u);
    EXPECT_EQ(draw.indices.size(), 606u);
    EXPECT_FLOAT_EQ(draw.vertices[400].pos.x, 500.0f);
}

TEST_F(RenPatchBuffer, FlushDrawsTheFirstQuadsOnly) {
    nsRenPatchBuffer batch;
    batch.Reserve(100);
    // A count of zero still records a draw, with empty lists; one above the capacity of 100 draws
    // nothing rather than being clipped.
    struct Case {
        uint32_t count;
        bool draws;
    } cases[] = {{0, true}, {3, true}, {100, true}, {101, false}};
    for (const Case& c : cases) {
        headless::ClearRecords();
        batch.Flush(c.count);
        SCOPED_TRACE(c.count);
        if (!c.draws) {
            EXPECT_TRUE(headless::Records().empty());
            continue;
        }
        ASSERT_EQ(headless::Records().size(), 1u);
        EXPECT_EQ(headless::Records()[0].vertices.size(), c.count * 4);
        EXPECT_EQ(headless::Records()[0].indices.size(), c.count * 6);
    }
}

TEST(ToColor32, ScalesTruncatesAndWrapsEachChannel) {
    // Each channel is multiplied by 255, truncated toward zero and cut to its low 8 bits, with no
    // clamping: 0.5 gives 127.5, so 127; 1.5 gives 382, so 126; -0.1 gives -25, so 231. Values of
    // 1e30 either way exceed 64 bits and are expected as 0.
    struct Case {
        float r, g, b, a;
        uint8_t er, eg, eb, ea;
    } cases[] = {
        {1.0f, 0.5f, 0.0f, 1.0f, 255, 127, 0, 255},
        {1.5f, -0.1f, 0.999f, 0.25f, 126, 231, 254, 63},
        {-1.0f, 2.0f, 1e30f, -1e30f, 1, 254, 0, 0},
        // Far outside 0..1 but inside 64 bits: 255000 and -255000 modulo 256.
        {1000.0f, -1000.0f, 3e15f, -3e15f, 24, 232, 0, 0},
    };
    for (const Case& c : cases) {
        const TColor32 color = ToColor32(c.r, c.g, c.b, c.a);
        SCOPED_TRACE(testing::Message() << c.r << " " << c.g << " " << c.b << " " << c.a);
        EXPECT_EQ(color.GetRed(), c.er);
        EXPECT_EQ(color.GetGreen(), c.eg);
        EXPECT_EQ(color.GetBlue(), c.eb);
        EXPECT_EQ(color.GetAlpha(), c.ea);
    }
    EXPECT_EQ(ToColor32(TColor{1.0f, 0.5f, 0.0f, 1.0f}), TColor32(255, 127, 0, 255));
}

} // namespace
