// The board's rules on small hand-written boards: click mapping, groups, falling, closing up, game end.
#include "game/board.h"
#include "game/board_geometry.h"
#include "game/removal_feedback.h"
#include "pflib/headless/headless.h"
#include "tests/game/board_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

using boardtest::CellX;
using boardtest::CellY;
using boardtest::GetRows;
using boardtest::SetRows;
using Rows = std::vector<std::string>;

namespace {

// Records what the rules tell the presentation.
class RecordingFeedback : public IRemovalFeedback {
  public:
    // Only the start and the end go into the log, so "begin;end;" means exactly one removal,
    // however many cells it took.
    void OnRemovalBegin() override { log += "begin;"; }
    void OnCellRemoved(int column, int row, TVec2 at) override {
        // Cells and points are stored in the order of the calls, which lets a test compare the
        // order as well as the content. Pairs are used because vectors of them compare with ==.
        cells.push_back({column, row});
        points.push_back({at.x, at.y});
    }
    void OnRemovalEnd() override { log += "end;"; }

    std::string log;
    std::vector<std::pair<int, int>> cells;
    std::vector<std::pair<float, float>> points;
};

// A board in which no two orthogonal neighbours share a kind, except the cell at (column, row) and its
// right and lower neighbours (or left and upper ones at the board's edge), which form the only group.
void OnlyGroupAt(nsBoard& board, int column, int row) {
    boardtest::GiveKinds(board);
    for (int r = 0; r < nsBoard::kRows; ++r) {
        for (int c = 0; c < nsBoard::kColumns; ++c) {
            // A checkerboard of kinds 1 and 2: a step to any side changes c + r by one and so
            // changes the kind. Kind 0 stays free for the group.
            board.At(c, r).kind = 1 + (c + r) % 2;
        }
    }
    // The group turns inward at the edge, so that all three cells exist: for (15, 17) both steps
    // are -1 and the group is (15, 17), (14, 17) and (15, 16).
    const int dc = column < nsBoard::kColumns - 1 ? 1 : -1;
    const int dr = row < nsBoard::kRows - 1 ? 1 : -1;
    board.At(column, row).kind = 0;
    board.At(column + dc, row).kind = 0;
    board.At(column, row + dr).kind = 0;
}

} // namespace

// --------------------------------------------------------------------------------------------------------
// Mapping a window point to a cell.

TEST(BoardClick, MapsWindowPointsToCells) {
    struct Case {
        const char* name;
        float x, y;
        int column, row; // -1: outside the board
    };
    // Positions are cut towards zero: x = 10 gives (10 - 25) / 25 = -0.6 and counts as column 0,
    // while x = -1 gives -1.04 and is outside. The point at 1.0e30 does not fit an int, and
    // converting it unchecked would be undefined behaviour.
    const Case cases[] = {
        {"first cell", 37.0f, 27.0f, 0, 0},
        {"last cell, just inside", 424.9f, 464.9f, 15, 17},
        {"right edge is outside", 425.0f, 100.0f, -1, -1},
        {"left of the board truncates to column 0", 10.0f, 100.0f, 0, 3},
        {"further left is outside", -1.0f, 100.0f, -1, -1},
        {"above the board truncates to row 0", 100.0f, 5.0f, 3, 0},
        {"below the board is outside", 100.0f, 465.0f, -1, -1},
        {"far away is outside", 1.0e30f, -1.0e30f, -1, -1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        nsBoard board;
        RecordingFeedback feedback;
        board.feedback = &feedback;
        // For points outside, the whole board is one kind, so a point wrongly mapped to any cell
        // would remove everything. That is why looking at a single cell afterwards is enough.
        if (test.column < 0) {
            boardtest::GiveKinds(board);
            for (auto& row : board.cells) {
                for (nsCell& cell : row) {
                    cell.kind = 0;
                }
            }
            EXPECT_EQ(board.Click(test.x, test.y), 0);
            EXPECT_EQ(board.At(0, 0).kind, 0) << "the board must stay as it was";
            continue;
        }
        OnlyGroupAt(board, test.column, test.row);
        // Only a click on the L removes three cells; anywhere else it meets a cell without a
        // neighbour of its kind and returns 0.
        ASSERT_EQ(board.Click(test.x, test.y), 3);
        // The burst point is the cell's corner plus 12, so column 3, row 0 gives (112, 27).
        const std::pair<float, float> point = {37.0f + 25.0f * float(test.column),
                                               27.0f + 25.0f * float(test.row)};
        EXPECT_NE(std::find(feedback.points.begin(), feedback.points.end(), point), feedback.points.end());
    }
}

// Every cell's corner, middle, burst point and last pixel lead back to that cell, and the pixel before the
// corner to its neighbour: input, drawing and the bursts agree on every cell.
TEST(BoardGeometry, EveryPointOfACellLeadsBackToIt) {
    for (int row = 0; row < nsBoard::kRows; ++row) {
        for (int column = 0; column < nsBoard::kColumns; ++column) {
            SCOPED_TRACE(::testing::Message() << "cell " << column << ", " << row);
            const TVec2 corner = CellCorner(column, row);
            // The last point uses 24.9 because an offset of 25 already belongs to the next cell.
            const TVec2 points[] = {corner, CellCentre(column, row), BurstPoint(column, row),
                                    {corner.x + 24.9f, corner.y + 24.9f}};
            for (const TVec2& point : points) {
                // Starting from -1, which is no cell, shows up a CellAt that returns true without
                // setting its results.
                int c = -1;
                int r = -1;
                ASSERT_TRUE(CellAt(point.x, point.y, c, r));
                EXPECT_EQ(c, column);
                EXPECT_EQ(r, row);
            }
            int c = -1;
            int r = -1;
            // Column 0 and row 0 are left out: a point just before them is cut to 0 as well and
            // leads to no other cell.
            if (column > 0 && row > 0) {
                ASSERT_TRUE(CellAt(corner.x - 0.1f, corner.y - 0.1f, c, r));
                EXPECT_EQ(c, column - 1);
                EXPECT_EQ(r, row - 1);
            }
        }
    }
    // The corner one past the last cell is the lower right end of the board: 25 + 16 * 25 = 425
    // and 15 + 18 * 25 = 465.
    EXPECT_EQ(CellCorner(nsBoard::kColumns, nsBoard::kRows).x, 425.0f);
    EXPECT_EQ(CellCorner(nsBoard::kColumns, nsBoard::kRows).y, 465.0f);
}

TEST(BoardClick, IgnoresPointsThatAreNotNumbers) {
    nsBoard board;
    // The row is a group that a valid click would remove, so a result of 0 can only come from the
    // coordinate that is not a number.
    SetRows(board, {"000"});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Comparisons with NaN are false, so a check that only asks whether a point is too small or
    // too large lets it through. Each axis is tried alone, with the other one valid.
    EXPECT_EQ(board.Click(nan, CellY(17)), 0);
    EXPECT_EQ(board.Click(CellX(0), nan), 0);
    EXPECT_EQ(GetRows(board), Rows({"000"}));
}

// --------------------------------------------------------------------------------------------------------
// A move: which groups go, and how the rest falls and closes up.

TEST(BoardClick, RemovesGroupsOfThreeOrMoreAndCollapses) {
    struct Case {
        const char* name;
        Rows before;
        int column, row;
        int32_t removed;
        Rows after;
    };
    // Several cases need falling and closing up together. In the L of three, column 0 empties, the
    // 1 in column 1 drops from row 16 to row 17, and then its column moves left. With columns 3
    // and 4 both emptied, columns 5 to 8 must move by two; a single step for the whole move would
    // leave a gap.
    const Case cases[] = {
        {"a pair stays", {"001"}, 0, 17, 0, {"001"}},
        {"a row of three goes", {"0001"}, 1, 17, 3, {"1"}},
        {"an L of three goes", {"01", "00"}, 0, 17, 3, {"1"}},
        {"diagonal cells are not neighbours", {"01", "10", "01"}, 0, 17, 0, {"01", "10", "01"}},
        {"an empty cell does nothing", {"000"}, 5, 17, 0, {"000"}},
        {"a cell of another kind ends the group", {"0010"}, 0, 17, 0, {"0010"}},
        {"a group reaching around another kind", {"000", "010", "000"}, 1, 17, 8, {"1"}},
        {"cells above fall by the cells removed below, in order",
         {"12", "21", "02", "01", "02"},
         0,
         17,
         3,
         {".2", ".1", ".2", "11", "22"}},
        {"a group in the middle lets the top fall onto the bottom",
         {"1", "2", "0", "0", "0", "1"},
         0,
         15,
         3,
         {"1", "2", "1"}},
        {"emptying column 4 shifts columns 5 to 9 left by one",
         {"....0", "....0", "1212012121"},
         4,
         17,
         3,
         {"121212121"}},
        {"emptying columns 3 and 4 at once shifts by two", {"...00", "121002121"}, 3, 17, 4, {"1212121"}},
        {"an emptied last column closes nothing", {"......0", "......0", "1212120"}, 6, 17, 3, {"121212"}},
        {"the whole first column goes", {"0", "0", "0212"}, 0, 17, 3, {"212"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        nsBoard board;
        SetRows(board, test.before);
        EXPECT_EQ(board.Click(CellX(test.column), CellY(test.row)), test.removed);
        // The text shows the full result: a column that failed to close up would appear as a '.'
        // on the left or inside a line, and a cell that failed to fall would add a line.
        EXPECT_EQ(GetRows(board), test.after);
    }
}

TEST(BoardClick, TellsThePresentationEveryRemovedCellInReadingOrder) {
    nsBoard board;
    RecordingFeedback feedback;
    board.feedback = &feedback;
    // The 1 lies at (0, 16) and the zeros at (1, 16), (0, 17) and (1, 17). The click is on (0,
    // 17), yet (1, 16) must be reported first: the order follows the rows from the top, not the
    // path of the search.
    SetRows(board, {"10", "00"});
    ASSERT_EQ(board.Click(CellX(0), CellY(17)), 3);
    EXPECT_EQ(feedback.log, "begin;end;");
    const std::vector<std::pair<float, float>> expected = {{62.0f, 427.0f}, {37.0f, 452.0f}, {62.0f, 452.0f}};
    EXPECT_EQ(feedback.points, expected);
    const std::vector<std::pair<int, int>> cells = {{1, 16}, {0, 17}, {1, 17}};
    EXPECT_EQ(feedback.cells, cells);

    // Assigning in place keeps the recorder's address, so board.feedback still points to it. The 1
    // has meanwhile fallen to (0, 17), where the next click finds it alone.
    feedback = RecordingFeedback();
    EXPECT_EQ(board.Click(CellX(0), CellY(17)), 0);
    EXPECT_EQ(feedback.log, "") << "a move that removes nothing is silent";
}

TEST(BoardClick, OneGroupOfTheWholeBoard) {
    nsBoard board;
    boardtest::GiveKinds(board);
    for (auto& row : board.cells) {
        for (nsCell& cell : row) {
            // The largest group there can be: the search has to reach all 288 cells from one
            // start, and afterwards every column is empty.
            cell.kind = 2;
        }
    }
    EXPECT_EQ(board.Click(CellX(7), CellY(9)), nsBoard::kCellCount);
    EXPECT_TRUE(GetRows(board).empty());
    EXPECT_FALSE(board.HasMoves());
}

// --------------------------------------------------------------------------------------------------------
// The group search itself.

TEST(BoardCountGroup, MarksTheGroupAndVisitsItsBorder) {
    nsBoard board;
    SetRows(board, {"2", "00", "01"});
    // From (0, 17) the search goes up to (0, 16) and right to (1, 16). The 2 above and the 1 at
    // (1, 17) stop it. A cell it looks at gets visited, but only a cell of the group gets marked.
    EXPECT_EQ(board.CountGroup(0, 17, 0), 3);
    EXPECT_TRUE(board.At(1, 16).marked);
    EXPECT_TRUE(board.At(1, 17).visited) << "a neighbour of another kind is looked at";
    EXPECT_FALSE(board.At(1, 17).marked);
    EXPECT_FALSE(board.At(0, 15).marked);
    EXPECT_EQ(board.CountGroup(0, 17, 0), 0) << "visited cells are not counted twice";

    // Needed before searching again from the same cell: with its visited flag still set, the next
    // line would give 0 for that reason and say nothing about the kind.
    board.ClearMarks();
    EXPECT_FALSE(board.At(0, 17).visited);
    EXPECT_EQ(board.CountGroup(0, 17, 1), 0) << "a start cell of another kind counts nothing";
    // The coordinates are unsigned, so column -1 arrives as a huge number. The two lines after it
    // try the first column and the first row past the end.
    EXPECT_EQ(board.CountGroup(uint32_t(-1), 17, 0), 0);
    EXPECT_EQ(board.CountGroup(16, 17, 0), 0);
    EXPECT_EQ(board.CountGroup(0, 18, 0), 0);
    // The cell at (5, 17) is empty and its kind equals the -1 asked for, so comparing kinds alone
    // would count it.
    EXPECT_EQ(board.CountGroup(5, 17, -1), 0) << "an empty cell is never part of a group";
}

// --------------------------------------------------------------------------------------------------------
// The end of a game.

TEST(BoardHasMoves, EndsWhenNoGroupOfThreeIsLeft) {
    struct Case {
        const char* name;
        Rows rows;
        bool moves;
    };
    // In the second case the groups meet only diagonally and none is larger than two. In the last
    // one the only group is (15, 16), (14, 17) and (15, 17), of kind 2, so a search ending one
    // kind too early misses it.
    const Case cases[] = {
        {"an empty board", {}, false},
        {"single cells and pairs", {"0", "01122", "10011"}, false},
        {"a group of three", {"0", "001"}, true},
        {"a group of the last kind in the last cell", {"1010101010101012", "0101010101010122"}, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        nsBoard board;
        SetRows(board, test.rows);
        EXPECT_EQ(board.HasMoves(), test.moves);
        for (auto& row : board.cells) {
            for (nsCell& cell : row) {
                // HasMoves must clear up after its own search: a flag left behind would make the
                // next CountGroup skip that cell and count too few.
                EXPECT_FALSE(cell.visited || cell.marked);
            }
        }
    }
}

TEST(BoardHasMoves, EndsAfterTheLastGroupIsRemoved) {
    nsBoard board;
    SetRows(board, {"1", "2", "1000", "2112"});
    EXPECT_TRUE(board.HasMoves());
    // Removes the three zeros on row 16. Nothing lies above them and no column empties, so the
    // other cells stay put, and the largest group left is the pair of 1s on row 17.
    ASSERT_EQ(board.Click(CellX(2), CellY(16)), 3);
    EXPECT_EQ(GetRows(board), Rows({"1", "2", "1", "2112"}));
    EXPECT_FALSE(board.HasMoves()) << "pairs and single cells are left";
}

TEST(BoardHasMoves, FullBoardWithoutMoves) {
    nsBoard board;
    boardtest::GiveKinds(board);
    // Stripes of pairs: every cell has exactly one neighbour of its kind.
    for (int r = 0; r < nsBoard::kRows; ++r) {
        for (int c = 0; c < nsBoard::kColumns; ++c) {
            // c / 2 gives two neighbouring columns the same number, and r shifts the pattern by
            // one on the next row: row 0 starts 0 0 1 1 2 2, row 1 starts 1 1 2 2 0 0. Cells above
            // each other therefore differ.
            board.At(c, r).kind = (c / 2 + r) % 3;
        }
    }
    EXPECT_FALSE(board.HasMoves());
    // Changes (2, 0) from 1 to 0, which joins it to the pair at (0, 0) and (1, 0): one cell turns
    // a lost board into one with a move.
    board.At(2, 0).kind = board.At(1, 0).kind;
    EXPECT_TRUE(board.HasMoves());
}

// The answer must be the one a group search from every cell for every kind gives, on any board: holes
// anywhere, few kinds, kinds the board does not deal in.
TEST(BoardHasMoves, AgreesWithASearchFromEveryCell) {
    const unsigned seed = std::random_device{}();
    // The seed differs from run to run, so a failure has to report it for the board to be built
    // again.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int round = 0; round < 2000; ++round) {
        nsBoard board;
        board.cellViews.resize(size_t(round % 4));
        // One kind more than there are cell images: with two images the cells hold 0, 1 and 2, and
        // groups of 2 must not count as moves. In the rounds without images no group counts.
        const int kinds = 1 + round % 4;
        // Runs through 0, 20, 40, 60 and 80 percent. As 4 and 5 share no factor, each share of
        // empty cells meets each number of kinds within 20 rounds.
        const int emptyPercent = round % 5 * 20;
        for (auto& row : board.cells) {
            for (nsCell& cell : row) {
                cell.kind = int(random() % 100) < emptyPercent ? nsCell::kEmpty : int(random() % kinds);
            }
        }
        bool searched = false;
        for (uint32_t r = 0; r < nsBoard::kRows && !searched; ++r) {
            for (uint32_t c = 0; c < nsBoard::kColumns && !searched; ++c) {
                for (int32_t kind = 0; kind < board.KindCount() && !searched; ++kind) {
                    searched = board.CountGroup(c, r, kind) >= nsBoard::kMinGroup;
                    // Clears the flags after each search, the successful one included. Otherwise
                    // the next search would skip visited cells, and HasMoves below would start on
                    // a board that is already marked.
                    board.ClearMarks();
                }
            }
        }
        ASSERT_EQ(board.HasMoves(), searched) << "round " << round;
    }
}

// --------------------------------------------------------------------------------------------------------
// Filling.

TEST(BoardFill, FillsEveryCellWithEveryKindAndClearFlags) {
    headless::Reset();
    // Fill takes its randomness from the clock, so a fixed time gives the same board and the same
    // counts on each run.
    headless::SetTime(4711);
    nsBoard board;
    boardtest::GiveKinds(board);
    // Flags are set beforehand, so that the check below shows Fill clearing them and not just
    // finding them clear.
    board.At(3, 3).visited = true;
    board.At(4, 4).marked = true;
    board.Fill();
    int counts[3] = {};
    for (auto& row : board.cells) {
        for (nsCell& cell : row) {
            ASSERT_GE(cell.kind, 0);
            ASSERT_LE(cell.kind, 2);
            // Reached only for kinds 0 to 2, since the assertions above end the test on any other
            // value before it can index counts.
            ++counts[cell.kind];
            EXPECT_FALSE(cell.visited || cell.marked);
        }
    }
    EXPECT_GT(counts[0], 0);
    EXPECT_GT(counts[1], 0);
    EXPECT_GT(counts[2], 0);
}

TEST(BoardFill, SameMillisecondGivesTheSameBoard) {
    headless::Reset();
    nsBoard first;
    nsBoard second;
    boardtest::GiveKinds(first);
    boardtest::GiveKinds(second);

    headless::SetTime(90210);
    first.Fill();
    // The clock has not moved since the first fill. The boards can only match if each fill starts
    // its random sequence anew from the time instead of going on where the last one ended.
    second.Fill();
    EXPECT_EQ(GetRows(first), GetRows(second));

    headless::SetTime(90211);
    second.Fill();
    EXPECT_NE(GetRows(first), GetRows(second)) << "the next millisecond gives another board";
}
