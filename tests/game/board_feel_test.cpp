// How the board answers the pointer, checked on the headless backend's records: the lit group under the
// pointer and its worth, when the group is searched, cells seen falling and closing up, refused clicks.
#include "game/board.h"
#include "game/board_draw.h"
#include "game/board_hover.h"
#include "game/board_motion.h"
#include "game/board_resources.h"
#include "game/board_view.h"
#include "particles/part_manager.h"
#include "pflib/headless/headless.h"
#include "render/color32.h"
#include "render/font_manager.h"
#include "tests/game/board_fixture.h"
#include "tests/support/board_scene.h"
#include "tests/support/headless_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

using boardtest::CellX;
using boardtest::CellY;
using headless::RenderRecord;

namespace {

using CellSet = std::set<std::pair<int, int>>;

class BoardFeel : public BoardScene {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(BoardScene::SetUp());
        LoadBoardResources(board);
        font = GetFont("fonts/default.txt");
        ASSERT_NE(font, nullptr);
        look.hover = &hover;
        look.font = font;
    }

    std::vector<RenderRecord> DrawAndRecord() {
        headless::ClearRecords();
        DrawBoard(board, look);
        return headlesstest::Draws();
    }

    // Cells drawn a second time, added over themselves: the lit ones.
    static CellSet LitCells(const std::vector<RenderRecord>& draws) {
        CellSet lit;
        for (const RenderRecord& draw : draws) {
            if (draw.texture == "textures/cells.png" && draw.blendMode == TRenderer::kBlendAdd) {
                const TVec3 corner = draw.vertices[0].pos;
                lit.insert(
                    {int(corner.x + 1.0f - nsBoard::kLeft) / 25, int(corner.y + 1.0f - nsBoard::kTop) / 25});
            }
        }
        return lit;
    }

    // The text the default font's quads spell in the given colour, read back through the glyph table.
    std::string TextIn(const std::vector<RenderRecord>& draws, const TColor32& color) const {
        std::string text;
        for (const RenderRecord& draw : draws) {
            if (draw.texture != "fonts/default.png") {
                continue;
            }
            for (size_t v = 0; v + 3 < draw.vertices.size(); v += 4) {
                if (!(draw.vertices[v].color == color)) {
                    continue;
                }
                for (int code = 33; code < 256; ++code) {
                    const nsGlyph& glyph = font->glyphs[code];
                    if (glyph.texture && glyph.uvPos.x == draw.vertices[v].uv.x &&
                        glyph.uvPos.y == draw.vertices[v].uv.y) {
                        text += char(code);
                        break;
                    }
                }
            }
        }
        return text;
    }

    // The score's gold.
    static TColor32 WorthColor() { return ToColor32({0.941f, 0.753f, 0.353f, 1.0f}); }

    nsBoard board;
    nsBoardHover hover;
    nsBoardLook look;
    const nsFont* font = nullptr;
};

} // namespace

TEST_F(BoardFeel, TheGroupUnderThePointerIsLitWithItsWorth) {
    // Bottom rows: three 0s in an L, a pair of 1s, a single 2.
    const std::vector<std::string> rows = {"01.", "0012"};
    struct Case {
        const char* name;
        float x, y;
        CellSet lit;
        const char* worth;
    } cases[] = {
        {"a group of three", CellX(0), CellY(16), {{0, 16}, {0, 17}, {1, 17}}, "9"},
        {"the same group from its other end",
         CellX(1) + 11.0f,
         CellY(17) - 11.0f,
         {{0, 16}, {0, 17}, {1, 17}},
         "9"},
        {"a pair", CellX(2), CellY(17), {}, ""},
        {"a pair's upper cell", CellX(1), CellY(16), {}, ""},
        {"a single cell", CellX(3), CellY(17), {}, ""},
        {"an empty cell", CellX(5), CellY(10), {}, ""},
        {"right of the board", 430.0f, CellY(17), {}, ""},
        {"below the board", CellX(0), 466.0f, {}, ""},
        // The rules take a point just left of the board as column 0: so does the hover.
        {"just left of the board", 10.0f, CellY(17), {{0, 16}, {0, 17}, {1, 17}}, "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boardtest::SetRows(board, rows);
        hover = nsBoardHover();
        hover.PointerAt(board, c.x, c.y);
        const std::vector<RenderRecord> draws = DrawAndRecord();
        EXPECT_EQ(LitCells(draws), c.lit);
        EXPECT_EQ(TextIn(draws, WorthColor()), c.worth);
        EXPECT_EQ(hover.Worth(), c.lit.empty() ? 0 : int32_t(c.lit.size() * c.lit.size()));
    }
}

TEST_F(BoardFeel, ALitCellKeepsItsOwnImageAndShape) {
    boardtest::SetRows(board, {"222"});
    hover.PointerAt(board, CellX(1), CellY(17));
    int litDraws = 0;
    for (const RenderRecord& draw : DrawAndRecord()) {
        if (draw.texture != "textures/cells.png") {
            continue;
        }
        // Never a colour swap: every draw of a kind-2 cell shows kind 2's own picture, untinted grey at most.
        EXPECT_FLOAT_EQ(draw.vertices[0].uv.x, board.cellViews[2].uv0.x);
        EXPECT_FLOAT_EQ(draw.vertices[0].uv.y, board.cellViews[2].uv0.y);
        const TColor32 color = draw.vertices[0].color;
        EXPECT_EQ(color.GetRed(), color.GetGreen());
        EXPECT_EQ(color.GetGreen(), color.GetBlue());
        litDraws += draw.blendMode == TRenderer::kBlendAdd;
    }
    EXPECT_EQ(litDraws, 3);
}

TEST_F(BoardFeel, TheGroupIsSearchedOnlyWhenThePointerEntersAnotherCellOrTheBoardChanges) {
    boardtest::SetRows(board, {"000"});
    hover.PointerAt(board, CellX(0) - 12.0f, CellY(17) - 12.0f);
    ASSERT_EQ(hover.searches, 1);
    // Anywhere inside the same cell, and frames drawn meanwhile: no search.
    for (float d : {0.0f, 5.0f, 12.0f, 24.9f}) {
        hover.PointerAt(board, CellX(0) - 12.0f + d, CellY(17) - 12.0f + d);
        DrawAndRecord();
    }
    EXPECT_EQ(hover.searches, 1);
    hover.PointerAt(board, CellX(1), CellY(17));
    EXPECT_EQ(hover.searches, 2);
    // Off the board there is nothing to search; coming back is a new cell.
    hover.PointerAt(board, 500.0f, 200.0f);
    hover.PointerAt(board, 600.0f, 100.0f);
    EXPECT_EQ(hover.searches, 2);
    EXPECT_EQ(hover.Worth(), 0);
    hover.PointerAt(board, CellX(1), CellY(17));
    EXPECT_EQ(hover.searches, 3);
    EXPECT_EQ(hover.Worth(), 9);
    hover.BoardChanged(board);
    EXPECT_EQ(hover.searches, 4);
}

TEST_F(BoardFeel, SearchingLeavesTheRulesBoardAsItIs) {
    boardtest::SetRows(board, {"0110", "0012"});
    board.At(3, 16).visited = true;
    nsCellGroup group;
    FindGroup(board, 0, 17, group);
    EXPECT_EQ(group.size, 3);
    EXPECT_EQ(boardtest::GetRows(board), (std::vector<std::string>{"0110", "0012"}));
    EXPECT_TRUE(board.At(3, 16).visited);
    EXPECT_FALSE(board.At(0, 17).visited);
    EXPECT_FALSE(board.At(0, 17).marked);
}

// ---------------------------------------------------------------------------------------------------------
// Motion

namespace {

class BoardMotion : public BoardFeel {
  protected:
    void SetUp() override {
        BoardFeel::SetUp();
        look.hover = nullptr;
        look.motion = &motion;
    }
    // A click as the in-game screen makes it.
    int32_t Click(float x, float y) { return view.Click(x, y); }
    // The top-left corners of the cell quads drawn, by kind, in draw order.
    std::vector<TVec2> DrawnCells() {
        std::vector<TVec2> corners;
        for (const RenderRecord& draw : DrawAndRecord()) {
            if (draw.texture == "textures/cells.png") {
                corners.push_back({draw.vertices[0].pos.x, draw.vertices[0].pos.y});
            }
        }
        return corners;
    }
    static TVec2 Place(int column, int row) { return {25.0f + 25.0f * column, 15.0f + 25.0f * row}; }

    // Routes the board's bursts through its motion, as in the game.
    nsBoardView view{board};
    nsBoardMotion& motion = view.motion;
};

} // namespace

TEST_F(BoardMotion, CellsFallThenCloseUpAndEndAtTheirPlaces) {
    // Column 0 loses its bottom cell (the three 0s reach into it), column 1 empties: column 2 slides left.
    boardtest::SetRows(board, {"1.2", "000"});
    ASSERT_EQ(Click(CellX(0), CellY(17)), 3);
    // The rules' board is final at once.
    ASSERT_EQ(boardtest::GetRows(board), (std::vector<std::string>{"12"}));
    ASSERT_TRUE(motion.Moving());

    struct Moment {
        float at;
        // Where the 1 (rules cell 0, 17) and the 2 (rules cell 1, 17) are seen.
        TVec2 one, two;
        bool exact;
    };
    // Falling first: the 1 drops from row 16 while the 2 waits in its old column 2.
    motion.Update(0.0f);
    EXPECT_FLOAT_EQ(motion.DrawnAt(0, 17).y, Place(0, 16).y);
    EXPECT_FLOAT_EQ(motion.DrawnAt(1, 17).x, Place(2, 17).x);

    motion.Update(nsBoardMotion::kFallTime * 0.5f);
    const TVec2 oneFalling = motion.DrawnAt(0, 17);
    EXPECT_GT(oneFalling.y, Place(0, 16).y);
    EXPECT_LT(oneFalling.y, Place(0, 17).y);
    EXPECT_FLOAT_EQ(oneFalling.x, Place(0, 17).x);
    EXPECT_FLOAT_EQ(motion.DrawnAt(1, 17).x, Place(2, 17).x) << "columns slide only after the fall";

    motion.Update(nsBoardMotion::kFallTime * 0.5f + nsBoardMotion::kSlideTime * 0.5f);
    EXPECT_FLOAT_EQ(motion.DrawnAt(0, 17).y, Place(0, 17).y);
    const TVec2 twoSliding = motion.DrawnAt(1, 17);
    EXPECT_GT(twoSliding.x, Place(1, 17).x);
    EXPECT_LT(twoSliding.x, Place(2, 17).x);

    // Once the time has passed, every cell is drawn at its rules' place, as without any motion.
    motion.Update(nsBoardMotion::kSlideTime * 0.5f + 0.001f);
    EXPECT_FALSE(motion.Moving());
    const std::vector<TVec2> corners = DrawnCells();
    ASSERT_EQ(corners.size(), 2u);
    EXPECT_FLOAT_EQ(corners[0].x, Place(0, 17).x);
    EXPECT_FLOAT_EQ(corners[0].y, Place(0, 17).y);
    EXPECT_FLOAT_EQ(corners[1].x, Place(1, 17).x);
    EXPECT_FLOAT_EQ(corners[1].y, Place(1, 17).y);
}

TEST_F(BoardMotion, AMoveWithoutAnEmptiedColumnEndsWithTheFall) {
    boardtest::SetRows(board, {"1", "0", "0", "0"});
    ASSERT_EQ(Click(CellX(0), CellY(17)), 3);
    motion.Update(nsBoardMotion::kFallTime);
    EXPECT_FALSE(motion.Moving());
    EXPECT_FLOAT_EQ(motion.DrawnAt(0, 17).y, Place(0, 17).y);
}

TEST_F(BoardMotion, AMoveDuringTheMotionGoesOnFromWhereTheCellsAreSeen) {
    // Two stacked groups: the upper 1s fall when the 0s go, and are taken while still falling.
    boardtest::SetRows(board, {"2", "1", "1", "1", "0", "0", "0"});
    ASSERT_EQ(Click(CellX(0), CellY(17)), 3);
    motion.Update(nsBoardMotion::kFallTime * 0.3f);
    const TVec2 twoSeen = motion.DrawnAt(0, 14);
    ASSERT_LT(twoSeen.y, Place(0, 14).y) << "the 2 is still on its way down";

    // The click acts on the rules' board: the 1s are at rows 15 to 17 there, whatever is seen.
    ASSERT_EQ(Click(CellX(0), CellY(17)), 3);
    EXPECT_EQ(boardtest::GetRows(board), (std::vector<std::string>{"2"}));
    // No jump: the 2 goes on from where it was seen, down to row 17.
    EXPECT_FLOAT_EQ(motion.DrawnAt(0, 17).y, twoSeen.y);
    motion.Update(nsBoardMotion::kFallTime);
    EXPECT_FLOAT_EQ(motion.DrawnAt(0, 17).y, Place(0, 17).y);
}

TEST_F(BoardMotion, BurstsGoOffWhereTheRemovedCellsAreSeen) {
    board.removal.first = nsPartDesc();
    board.removal.first.partCount = 1;
    board.removal.second = nsPartDesc();
    boardtest::SetRows(board, {"1", "1", "1", "0", "0", "0"});
    ASSERT_EQ(Click(CellX(0), CellY(17)), 3);
    motion.Update(nsBoardMotion::kFallTime * 0.3f);
    const float seenY = motion.DrawnAt(0, 17).y;
    ASSERT_LT(seenY, Place(0, 17).y);
    // Only the second move's bursts are looked at.
    DestroyPartManager();
    CreatePartManager();
    ASSERT_EQ(Click(CellX(0), CellY(17)), 3);

    headless::ClearRecords();
    gPartManager->Draw();
    std::set<float> burstYs;
    for (const RenderRecord& record : headless::Records()) {
        for (size_t v = 0; v < record.vertices.size(); v += 4) {
            burstYs.insert(record.vertices[v].pos.y);
        }
    }
    // The lowest 1 is seen at seenY: its burst goes off 12 pixels into that, not into its rules' cell.
    EXPECT_TRUE(burstYs.count(seenY + 12.0f)) << "bursts at " << ::testing::PrintToString(burstYs);
    EXPECT_FALSE(burstYs.count(Place(0, 17).y + 12.0f));
}

TEST_F(BoardMotion, ABoardThatIsNotWhatTheMoveLeavesIsShownAtOnce) {
    boardtest::SetRows(board, {"1", "0", "0", "0"});
    nsCellGroup group;
    FindGroup(board, 0, 17, group);
    motion.BeforeMove(board, group);
    ASSERT_EQ(board.Click(CellX(0), CellY(17)), 3);
    board.At(0, 17).kind = 2; // changed behind the motion's back
    motion.AfterMove(board);
    EXPECT_FALSE(motion.Moving());
    EXPECT_FLOAT_EQ(motion.DrawnAt(0, 17).y, Place(0, 17).y);
}

TEST_F(BoardMotion, ARefusedPairShakesAndDimsBrieflyAndNothingElseMoves) {
    boardtest::SetRows(board, {"0", "01"});
    nsCellGroup pair;
    FindGroup(board, 0, 17, pair);
    ASSERT_EQ(pair.size, 2);
    motion.Refuse(pair);
    float widest = 0.0f;
    float darkest = 0.0f;
    for (int frame = 0; frame < 10; ++frame) {
        motion.Update(0.016f);
        widest = std::max(widest, std::abs(motion.DrawnAt(0, 16).x - Place(0, 16).x));
        darkest = std::max(darkest, motion.Dim(0, 17));
        EXPECT_FLOAT_EQ(motion.DrawnAt(1, 17).x, Place(1, 17).x);
        EXPECT_EQ(motion.Dim(1, 17), 0.0f);
        EXPECT_FLOAT_EQ(motion.DrawnAt(0, 16).y, Place(0, 16).y) << "a shake is sideways only";
    }
    EXPECT_GT(widest, 1.0f);
    EXPECT_LT(widest, 4.0f) << "small: the cell stays in its place";
    EXPECT_GT(darkest, 0.1f);
    motion.Update(nsBoardMotion::kShakeTime);
    EXPECT_FALSE(motion.Shaking());
    EXPECT_FLOAT_EQ(motion.DrawnAt(0, 16).x, Place(0, 16).x);
    EXPECT_EQ(motion.Dim(0, 17), 0.0f);
}

// An undo: the board is put back at once, and the move is seen run backwards from where it left the cells.
TEST_F(BoardMotion, ARewindRunsTheFallAndTheCloseUpBackwards) {
    // The 0s go: the 1s fall in column 1, column 0 empties, and columns 1 and 2 close up to the left.
    const std::vector<std::string> before = {"01", "01", "002"};
    boardtest::SetRows(board, before);
    nsCell kept[nsBoard::kRows][nsBoard::kColumns];
    std::copy(&board.cells[0][0], &board.cells[0][0] + nsBoard::kCellCount, &kept[0][0]);
    ASSERT_EQ(Click(CellX(0), CellY(17)), 4);
    ASSERT_EQ(boardtest::GetRows(board), (std::vector<std::string>{"1", "12"}));
    motion.Update(nsBoardMotion::kFallTime + nsBoardMotion::kSlideTime);
    ASSERT_FALSE(motion.Moving());

    board.Restore(kept);
    view.Rewind({CellX(0), CellY(17)}, 16, {600.0f, 25.0f});
    // The rules' board is final at once.
    EXPECT_EQ(boardtest::GetRows(board), before);
    ASSERT_TRUE(motion.Rewinding());
    // First the close-up backwards: every cell is seen where the move left it, then slides back out.
    EXPECT_FLOAT_EQ(motion.DrawnAt(2, 17).x, Place(1, 17).x);
    EXPECT_FLOAT_EQ(motion.DrawnAt(1, 15).x, Place(0, 16).x);
    EXPECT_FLOAT_EQ(motion.DrawnAt(1, 15).y, Place(0, 16).y);
    EXPECT_EQ(motion.Shown(0, 17), 0.0f) << "the group is not back yet";
    motion.Update(nsBoardMotion::kSlideTime * 0.5f);
    const TVec2 twoSliding = motion.DrawnAt(2, 17);
    EXPECT_GT(twoSliding.x, Place(1, 17).x);
    EXPECT_LT(twoSliding.x, Place(2, 17).x);
    const TVec2 oneSliding = motion.DrawnAt(1, 15);
    EXPECT_GT(oneSliding.x, Place(0, 15).x);
    EXPECT_FLOAT_EQ(oneSliding.y, Place(0, 16).y) << "a cell rises only after the slide";
    // Then the fall backwards: the 1s rise while the 0s come back.
    motion.Update(nsBoardMotion::kSlideTime * 0.5f + nsBoardMotion::kFallTime * 0.5f);
    EXPECT_FLOAT_EQ(motion.DrawnAt(2, 17).x, Place(2, 17).x);
    const TVec2 oneRising = motion.DrawnAt(1, 15);
    EXPECT_FLOAT_EQ(oneRising.x, Place(1, 15).x);
    EXPECT_LT(oneRising.y, Place(1, 16).y);
    EXPECT_GT(oneRising.y, Place(1, 15).y);
    EXPECT_GT(motion.Shown(0, 17), 0.0f);
    EXPECT_LT(motion.Shown(0, 17), 1.0f);
    EXPECT_FLOAT_EQ(motion.DrawnAt(0, 17).y, Place(0, 17).y) << "a cell coming back stays in its place";
    EXPECT_EQ(motion.Shown(2, 17), 1.0f) << "only the group's cells come back";

    // Once the rewind time passed, every cell is at its place, whole, as without any motion.
    motion.Update(nsBoardMotion::kFallTime * 0.5f + 0.001f);
    EXPECT_FALSE(motion.Moving());
    const std::vector<TVec2> corners = DrawnCells();
    const TVec2 places[] = {Place(0, 15), Place(1, 15), Place(0, 16), Place(1, 16),
                            Place(0, 17), Place(1, 17), Place(2, 17)};
    ASSERT_EQ(corners.size(), std::size(places));
    for (size_t i = 0; i < corners.size(); ++i) {
        EXPECT_FLOAT_EQ(corners[i].x, places[i].x) << i;
        EXPECT_FLOAT_EQ(corners[i].y, places[i].y) << i;
    }
    EXPECT_EQ(motion.Shown(0, 17), 1.0f);
}

// A click during a rewind acts on the rules' board at once, as during a fall, and the cells go on from
// where they are seen.
TEST_F(BoardMotion, AClickDuringARewindTakesTheGroupTheRulesBoardHas) {
    const std::vector<std::string> before = {"2", "1", "1", "1", "0", "0", "0"};
    boardtest::SetRows(board, before);
    nsCell kept[nsBoard::kRows][nsBoard::kColumns];
    std::copy(&board.cells[0][0], &board.cells[0][0] + nsBoard::kCellCount, &kept[0][0]);
    ASSERT_EQ(Click(CellX(0), CellY(17)), 3);
    motion.Update(nsBoardMotion::kFallTime);
    board.Restore(kept);
    view.Rewind({CellX(0), CellY(17)}, 9, {600.0f, 25.0f});
    motion.Update(nsBoardMotion::kFallTime * 0.5f);
    const float twoSeen = motion.DrawnAt(0, 11).y;
    ASSERT_GT(twoSeen, Place(0, 11).y) << "the 2 is still rising";
    // The 1s are at rows 12 to 14 on the rules' board, wherever they are seen.
    ASSERT_EQ(Click(CellX(0), CellY(13)), 3);
    EXPECT_EQ(boardtest::GetRows(board), (std::vector<std::string>{"2", "0", "0", "0"}));
    EXPECT_FALSE(motion.Rewinding());
    EXPECT_FLOAT_EQ(motion.DrawnAt(0, 14).y, twoSeen) << "no jump: the 2 falls on from where it was seen";
    motion.Update(nsBoardMotion::kFallTime);
    EXPECT_FLOAT_EQ(motion.DrawnAt(0, 14).y, Place(0, 14).y);
}
