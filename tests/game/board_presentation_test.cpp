// The board on screen and in the speakers: its resources, the removal bursts and blast, the grid, the
// cells and the scrolling frame strips, checked on the headless backend's records.
#include "game/board.h"
#include "game/board_draw.h"
#include "game/board_resources.h"
#include "particles/part_manager.h"
#include "pflib/headless/headless.h"
#include "render/color32.h"
#include "tests/game/board_fixture.h"
#include "tests/support/board_scene.h"
#include "tests/support/headless_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using headless::RenderRecord;

namespace {

using BoardPresentation = BoardScene;
using headlesstest::Draws;
using headlesstest::PlayCount;

} // namespace

TEST_F(BoardPresentation, LoadsItsResourcesAndFillsTheBoard) {
    nsBoard board;
    LoadBoardResources(board);

    ASSERT_TRUE(board.frameTexture);
    ASSERT_TRUE(board.frameTexture1);
    EXPECT_EQ(board.frameTexture->GetName(), str("textures/hud_frame.png"));
    EXPECT_EQ(board.frameTexture1->GetName(), str("textures/hud_frame1.png"));
    EXPECT_TRUE(board.removal.blastSound) << "sounds/blast.ogg must be a real Ogg file";

    // Kind 0 at (64, 0), kind 1 at (0, 32), kind 2 at (32, 32), each 32 by 32.
    ASSERT_EQ(board.KindCount(), 3);
    const nsImageView& first = board.cellViews[0];
    // Stops here without a texture, because its size is read next to turn pixel corners into
    // texture coordinates.
    ASSERT_TRUE(first.texture);
    const float w = float(first.texture->GetWidth());
    const float h = float(first.texture->GetHeight());
    const TVec2 corners[3] = {{64.0f, 0.0f}, {0.0f, 32.0f}, {32.0f, 32.0f}};
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        const nsImageView& view = board.cellViews[kind];
        EXPECT_TRUE(view.hasTexRect);
        // The squares are compared as fractions of the texture size: kind 0 must run from 64 / w
        // to 96 / w across and from 0 to 32 / h down.
        EXPECT_FLOAT_EQ(view.uv0.x, corners[kind].x / w);
        EXPECT_FLOAT_EQ(view.uv0.y, corners[kind].y / h);
        EXPECT_FLOAT_EQ(view.uv1.x, (corners[kind].x + 32.0f) / w);
        EXPECT_FLOAT_EQ(view.uv1.y, (corners[kind].y + 32.0f) / h);
    }

    for (int r = 0; r < nsBoard::kRows; ++r) {
        for (int c = 0; c < nsBoard::kColumns; ++c) {
            EXPECT_FALSE(board.At(c, r).IsEmpty()) << "a game starts with every cell filled";
        }
    }
}

TEST_F(BoardPresentation, TenCellMoveBurstsAtTenPointsWithOneBlast) {
    nsBoard board;
    LoadBoardResources(board);
    // Bursts of known sizes, born exactly at the emitter.
    board.removal.first = nsPartDesc();
    // Different counts, 2 here and 3 below, let the draw records tell the two effects apart.
    board.removal.first.partCount = 2;
    board.removal.second = nsPartDesc();
    board.removal.second.partCount = 3;
    // The ten 0 cells lie on row 16. The row beneath holds only 1 and 2, so the group is exactly
    // these ten.
    boardtest::SetRows(board, {"0000000000", "1212121212"});
    // Forgets what was played so far, so that the count after the click covers this move alone.
    headless::ClearSounds();

    ASSERT_EQ(board.Click(boardtest::CellX(4), boardtest::CellY(16)), 10);
    EXPECT_EQ(PlayCount("sounds/blast.ogg"), 1);

    // The two effects of the move are drawn newest first: the second description's, then the first's.
    // Their particles have size 0, so each quad sits on its particle's birth point.
    headless::ClearRecords();
    // Drawn straight after the click, with no time step between, so the particles are still where
    // they were born.
    gPartManager->Draw();
    const std::vector<RenderRecord> bursts = Draws();
    ASSERT_EQ(bursts.size(), 2u) << "one move takes two effects, whatever its size";
    const int partCounts[2] = {3, 2};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // Four vertices a quad, ten cells, and the description's count for one cell: 4 * 10 * 3 =
        // 120 for the second description and 80 for the first.
        ASSERT_EQ(bursts[i].vertices.size(), size_t(4 * 10 * partCounts[i]));
        std::vector<int> perCell(10, 0);
        for (size_t v = 0; v < bursts[i].vertices.size(); v += 4) {
            const TVec3 at = bursts[i].vertices[v].pos;
            EXPECT_FLOAT_EQ(at.y, 27.0f + 25.0f * 16.0f);
            // Gets the column back from the burst point: x = 137 gives 100 / 25 = 4. The integer
            // division drops a remainder, so the exact x is compared again below. The range is
            // asserted first because column indexes perCell.
            const int column = int(at.x - 37.0f) / 25;
            ASSERT_GE(column, 0);
            ASSERT_LT(column, 10);
            EXPECT_FLOAT_EQ(at.x, 37.0f + 25.0f * float(column));
            ++perCell[column];
        }
        // The total alone would not notice one cell with too many particles and another with too
        // few.
        for (int n : perCell) {
            EXPECT_EQ(n, partCounts[i]);
        }
    }
    // The effect must already be released when Click returns; the test makes no call of its own to
    // let go of it.
    EXPECT_TRUE(gPartManager->ActiveEffects()->IsReleased());
}

TEST_F(BoardPresentation, MoveWithoutFreeEffectsStillBlasts) {
    nsBoard board;
    LoadBoardResources(board);
    board.removal.first.partCount = 1;
    std::vector<nsPartEffect*> taken;
    // Takes effects until CreateEffect returns null, so the click below finds none left for its
    // bursts.
    while (nsPartEffect* effect = gPartManager->CreateEffect(&board.removal.first)) {
        taken.push_back(effect);
    }
    boardtest::SetRows(board, {"000"});
    headless::ClearSounds();
    // The cells must go and the blast must play although no burst can be started: neither may
    // depend on getting an effect.
    EXPECT_EQ(board.Click(boardtest::CellX(0), boardtest::CellY(17)), 3);
    EXPECT_EQ(PlayCount("sounds/blast.ogg"), 1);
}

TEST_F(BoardPresentation, DrawsGridThenCellsThenFrameStrips) {
    nsBoard board;
    LoadBoardResources(board);
    boardtest::SetRows(board, {"2", "01"});
    board.framePhase = 0.5f;
    headless::ClearRecords();
    DrawBoard(board);
    const std::vector<RenderRecord> draws = Draws();
    // Sixteen columns need 17 vertical lines and 18 rows need 19 horizontal ones; then come three
    // filled cells and two textures with two strips each. Empty cells add no draw. The fixed order
    // lets the checks index the list: 0 to 35 grid, 36 to 38 cells, 39 to 42 strips.
    ASSERT_EQ(draws.size(), 17u + 19u + 3u + 4u);

    // The grid: 17 vertical lines from (x, 15) to (x, 465) for x = 25, 50, ..., 425, then 19 horizontal
    // ones from (25, y) to (425, y) for y = 15, 40, ..., 465; untextured, in opaque grey.
    const TColor32 grey = ToColor32({0.5f, 0.5f, 0.5f, 1.0f});
    for (int i = 0; i < 36; ++i) {
        SCOPED_TRACE(i);
        const RenderRecord& line = draws[i];
        EXPECT_EQ(line.drawType, TRenderer::kDrawLineStrip);
        EXPECT_EQ(line.texture, "");
        ASSERT_EQ(line.vertices.size(), 2u);
        EXPECT_EQ(line.vertices[0].color, grey);
        EXPECT_EQ(line.vertices[1].color, grey);
        const bool vertical = i < 17;
        // i = 16 gives x = 25 + 400 = 425, and i = 17 starts the horizontal lines at y = 15.
        const float at = vertical ? 25.0f + 25.0f * float(i) : 15.0f + 25.0f * float(i - 17);
        const TVec3 from = vertical ? TVec3{at, 15.0f, 0.0f} : TVec3{25.0f, at, 0.0f};
        const TVec3 to = vertical ? TVec3{at, 465.0f, 0.0f} : TVec3{425.0f, at, 0.0f};
        EXPECT_EQ(line.vertices[0].pos.x, from.x);
        EXPECT_EQ(line.vertices[0].pos.y, from.y);
        EXPECT_EQ(line.vertices[1].pos.x, to.x);
        EXPECT_EQ(line.vertices[1].pos.y, to.y);
    }
    EXPECT_EQ(draws[16].vertices[0].pos.x, 425.0f) << "the rightmost grid line";
    EXPECT_EQ(draws[35].vertices[0].pos.y, 465.0f) << "the lowest grid line";

    // The cells, row by row from the top: (0, 16) kind 2, then (0, 17) kind 0, (1, 17) kind 1; each a
    // 25 by 25 quad of its own image inside the board.
    struct Cell {
        float x, y;
        int kind;
    };
    // A cell's corner is (25 + 25 * column, 15 + 25 * row), so row 16 starts at y = 415.
    const Cell cells[3] = {{25.0f, 415.0f, 2}, {25.0f, 440.0f, 0}, {50.0f, 440.0f, 1}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const RenderRecord& quad = draws[36 + i];
        EXPECT_EQ(quad.drawType, TRenderer::kDrawTriangleFan);
        EXPECT_EQ(quad.texture, "textures/cells.png");
        EXPECT_EQ(quad.blendMode, TRenderer::kBlendNormal);
        ASSERT_EQ(quad.vertices.size(), 4u);
        // Vertices 0 and 2 are opposite corners, so together they fix both the position and the
        // size of the quad.
        EXPECT_FLOAT_EQ(quad.vertices[0].pos.x, cells[i].x);
        EXPECT_FLOAT_EQ(quad.vertices[0].pos.y, cells[i].y);
        EXPECT_FLOAT_EQ(quad.vertices[2].pos.x, cells[i].x + 25.0f);
        EXPECT_FLOAT_EQ(quad.vertices[2].pos.y, cells[i].y + 25.0f);
        EXPECT_FLOAT_EQ(quad.vertices[0].uv.x, board.cellViews[cells[i].kind].uv0.x);
        EXPECT_FLOAT_EQ(quad.vertices[2].uv.y, board.cellViews[cells[i].kind].uv1.y);
        EXPECT_EQ(quad.vertices[0].color, TColor32(255, 255, 255, 255));
    }

    // The strips at phase 0.5: above (y 5 to 15) and below (465 to 475) the board, added, repeating.
    struct Strip {
        const char* texture;
        float y;
        float u0;
    };
    // The two textures scroll against each other: the phase is added to u for hud_frame and
    // subtracted for hud_frame1. Both strips of one texture come before those of the other.
    const Strip strips[4] = {{"textures/hud_frame.png", 5.0f, 0.5f},
                             {"textures/hud_frame.png", 465.0f, 0.5f},
                             {"textures/hud_frame1.png", 5.0f, -0.5f},
                             {"textures/hud_frame1.png", 465.0f, -0.5f}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const RenderRecord& quad = draws[39 + i];
        EXPECT_EQ(quad.texture, strips[i].texture);
        EXPECT_EQ(quad.blendMode, TRenderer::kBlendAdd);
        // The u range leaves 0 to 1: it runs from 0.5 to 1.5, or from -0.5 to 0.5. With clamping,
        // half of the strip would show only the texture's edge.
        EXPECT_EQ(quad.mapU, TRenderer::kMapRepeat);
        EXPECT_EQ(quad.mapV, TRenderer::kMapRepeat);
        ASSERT_EQ(quad.vertices.size(), 4u);
        EXPECT_FLOAT_EQ(quad.vertices[0].pos.x, 25.0f);
        EXPECT_FLOAT_EQ(quad.vertices[0].pos.y, strips[i].y);
        EXPECT_FLOAT_EQ(quad.vertices[2].pos.x, 425.0f);
        EXPECT_FLOAT_EQ(quad.vertices[2].pos.y, strips[i].y + 10.0f);
        EXPECT_FLOAT_EQ(quad.vertices[0].uv.x, strips[i].u0);
        EXPECT_FLOAT_EQ(quad.vertices[2].uv.x, strips[i].u0 + 1.0f);
        EXPECT_FLOAT_EQ(quad.vertices[0].uv.y, 0.0f);
        EXPECT_FLOAT_EQ(quad.vertices[2].uv.y, 1.0f);
    }

    // The renderer is left as the rest of the frame expects it.
    const RenderRecord& last = headless::Records().back();
    EXPECT_EQ(last.kind, RenderRecord::kSetBlendMode);
    EXPECT_EQ(last.blendMode, TRenderer::kBlendNormal);
    EXPECT_EQ(last.mapU, TRenderer::kMapClamp);
    EXPECT_EQ(last.mapV, TRenderer::kMapClamp);
}

TEST_F(BoardPresentation, FullBoardCellsStayInsideTheBoard) {
    nsBoard board;
    LoadBoardResources(board);
    headless::ClearRecords();
    DrawBoard(board);
    int cells = 0;
    for (const RenderRecord& draw : Draws()) {
        // The strips must be left out: they lie above and below the board, from y = 5 and down to
        // 475, and would break the bounds checked here.
        if (draw.texture != "textures/cells.png") {
            continue;
        }
        ++cells;
        for (const TLitVert& v : draw.vertices) {
            EXPECT_GE(v.pos.x, 25.0f);
            EXPECT_LE(v.pos.x, 425.0f);
            EXPECT_GE(v.pos.y, 15.0f);
            EXPECT_LE(v.pos.y, 465.0f);
        }
    }
    // One quad for each of the 16 * 18 = 288 cells. The count also keeps the test from passing
    // when no cell was drawn at all.
    EXPECT_EQ(cells, nsBoard::kCellCount);
}

TEST(BoardFramePhase, ScrollsAndWrapsPastOne) {
    struct Case {
        const char* name;
        float phase, frameTime, expected;
    };
    // The wrap happens only above 1: a phase of exactly 1 is kept, while 0.9 + 0.2 = 1.1 comes
    // back as 0.1. At a fifth a second, a full pass takes five seconds.
    const Case cases[] = {
        {"a second scrolls a fifth", 0.0f, 1.0f, 0.2f},
        {"exactly 1 stays", 1.0f, 0.0f, 1.0f},
        {"past 1 goes back by 1", 0.9f, 1.0f, 0.1f},
        {"no time, no scroll", 0.5f, 0.0f, 0.5f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        nsBoard board;
        board.framePhase = test.phase;
        AdvanceFramePhase(board, test.frameTime);
        // Adding and subtracting in float rounds, so 0.1 need not be met to the last bit.
        EXPECT_NEAR(board.framePhase, test.expected, 1e-6f);
    }
}
