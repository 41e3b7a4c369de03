// The board cursor: where the arrows, Home and End take it over the filled cells, where it goes when its
// cell empties, and its outline.
#include "game/board_cursor.h"
#include "pflib/headless/headless.h"
#include "tests/game/board_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Plays key names separated by spaces as calls on the cursor. Step takes the column change first
// and the row change second; rows count downwards, so up is -1. An unknown name fails the test but
// the keys after it still run. The key test places a cursor by its fields, plays keys against a
// board set from rows of text, whose last string is the bottom row 17, and compares where the
// cursor ends.
void Press(nsBoardCursor& cursor, const nsBoard& board, const std::string& keys) {
    std::istringstream in(keys);
    std::string key;
    while (in >> key) {
        if (key == "left") {
            cursor.Step(board, -1, 0);
        } else if (key == "right") {
            cursor.Step(board, 1, 0);
        } else if (key == "up") {
            cursor.Step(board, 0, -1);
        } else if (key == "down") {
            cursor.Step(board, 0, 1);
        } else if (key == "home") {
            cursor.Home(board);
        } else if (key == "end") {
            cursor.End(board);
        } else {
            ADD_FAILURE() << "no key " << key;
        }
    }
}

// Columns 0, 1 and 2 hold three, two and one cells; everything right of them is empty.
const std::vector<std::string> kSteps = {"0", "01", "012"};

// Each step keeps the row if the next column has a cell there, and otherwise takes that column's
// top. From 0, 15 "right right" goes to 1, 16 and then 2, 17; from 2, 17 "left up left" goes
// through 1, 17 and 1, 16 to 0, 16, not back to the top at 15.
TEST(BoardCursor, KeysMoveItOverTheFilledCells) {
    struct Case {
        const char* name;
        bool shown;
        int column, row;
        const char* keys;
        int toColumn, toRow;
    } cases[] = {
        {"the first arrow only shows it", false, 0, 17, "right", 0, 17},
        {"up stops at the top of a column", true, 0, 17, "up up up up", 0, 15},
        {"down stops at the bottom", true, 0, 15, "down down down", 0, 17},
        {"sideways at the same height where there is a cell", true, 0, 16, "right", 1, 16},
        {"sideways into a shorter column lands on its top", true, 0, 15, "right right", 2, 17},
        {"no step into an empty column", true, 2, 17, "right", 2, 17},
        {"no step off the left edge", true, 0, 16, "left", 0, 16},
        {"back left to a taller column keeps the height", true, 2, 17, "left up left", 0, 16},
        {"Home keeps the height", true, 1, 16, "home", 0, 16},
        {"End lands on the last column's top when it is lower", true, 0, 15, "end", 2, 17},
        {"Home shows a hidden cursor and moves it at once", false, 2, 17, "home", 0, 17},
    };
    // One board serves all the cases because Press takes it as const; the cursor is made anew for
    // each.
    nsBoard board;
    boardtest::SetRows(board, kSteps);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nsBoardCursor cursor;
        cursor.shown = c.shown;
        cursor.column = c.column;
        cursor.row = c.row;
        Press(cursor, board, c.keys);
        EXPECT_TRUE(cursor.shown);
        EXPECT_EQ(cursor.column, c.toColumn);
        EXPECT_EQ(cursor.row, c.toRow);
    }
}

// From 9, 17 the filled cells are 7, 8 and 9 columns away, so column 2 wins. From 1, 17 with cells
// in columns 0 and 2 both are one away, and the lower column comes first in its row. With no
// filled cell there is nowhere to go, so the position must stay.
TEST(BoardCursor, AnEmptiedCellHandsItToTheNearestFilledOne) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int column, row;
        int toColumn, toRow;
    } cases[] = {
        {"a filled cell keeps it", kSteps, 1, 16, 1, 16},
        {"columns closed up under it", {"000"}, 9, 17, 2, 17},
        {"cells gone from above it", {"0", "0", "0"}, 0, 12, 0, 15},
        {"of two at the same distance the first in row order", {"0.0"}, 1, 17, 0, 17},
        {"an empty board leaves it where it is", {}, 4, 4, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nsBoard board;
        boardtest::SetRows(board, c.rows);
        // The cursor is left hidden, so its position has to be kept valid even while it is not
        // seen.
        nsBoardCursor cursor;
        cursor.column = c.column;
        cursor.row = c.row;
        cursor.KeepOnBoard(board);
        EXPECT_EQ(cursor.column, c.toColumn);
        EXPECT_EQ(cursor.row, c.toRow);
    }
}

// The points a click at the cursor lands on: the cell's middle, as a mouse click there.
TEST(BoardCursor, ItsClickLandsOnTheCellsMiddle) {
    // No board is needed: the point follows from column and row alone, whether or not a cell is
    // there.
    nsBoardCursor cursor;
    cursor.column = 3;
    cursor.row = 7;
    EXPECT_EQ(cursor.CentreX(), boardtest::CellX(3));
    EXPECT_EQ(cursor.CentreY(), boardtest::CellY(7));
}

TEST(BoardCursor, TheOutlineFramesItsCellWhileShownOnACell) {
    // The records outlive a single test, so they are reset here and again at the end.
    headless::Reset();
    nsBoard board;
    boardtest::SetRows(board, kSteps);
    // Reduces each draw to the left, top, right and bottom of its vertices, in draw order. It also
    // clears the records, so each call sees only what was drawn since the last one.
    auto bounds = [] {
        std::vector<std::vector<float>> frames;
        for (const headless::RenderRecord& record : headless::Records()) {
            if (record.kind != headless::RenderRecord::kDraw) {
                continue;
            }
            // The limits start reversed, so the first vertex replaces all four.
            std::vector<float> box = {1e9f, 1e9f, -1e9f, -1e9f};
            for (const TLitVert& vertex : record.vertices) {
                box = {std::min(box[0], vertex.pos.x), std::min(box[1], vertex.pos.y),
                       std::max(box[2], vertex.pos.x), std::max(box[3], vertex.pos.y)};
            }
            frames.push_back(box);
        }
        headless::ClearRecords();
        return frames;
    };
    nsBoardCursor cursor;
    cursor.column = 1;
    cursor.row = 16;
    cursor.Draw(board);
    EXPECT_TRUE(bounds().empty()) << "hidden";

    cursor.shown = true;
    cursor.Draw(board);
    // The result is kept because a second call to bounds would find the records already cleared.
    const std::vector<std::vector<float>> frames = bounds();
    ASSERT_EQ(frames.size(), 2u);
    // The dark frame one pixel beyond the cell, the light one on its edges.
    EXPECT_EQ(frames[0], (std::vector<float>{49.0f, 414.0f, 76.0f, 441.0f}));
    // Cells are 25 pixels wide and high, starting at 25, 15: column 1 begins at 25 + 25 = 50 and
    // row 16 at 15 + 400 = 415. The order counts too, as the light frame is drawn after the dark
    // one.
    EXPECT_EQ(frames[1], (std::vector<float>{50.0f, 415.0f, 75.0f, 440.0f}));

    // Column 5 is empty in kSteps; the cursor is still shown, so only the missing cell can keep
    // the outline away.
    cursor.column = 5;
    cursor.Draw(board);
    EXPECT_TRUE(bounds().empty()) << "on an empty cell";
    headless::Reset();
}

} // namespace
