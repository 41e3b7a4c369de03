// Moving the board cursor over the filled cells and drawing its outline.
#include "game/board_cursor.h"

#include "render/focus_outline.h"

namespace {

// The range tests come before At, which indexes the array unchecked; Step relies on this when it
// asks about a cell one past an edge.
bool Filled(const nsBoard& board, int column, int row) {
    return column >= 0 && column < nsBoard::kColumns && row >= 0 && row < nsBoard::kRows &&
           !board.At(column, row).IsEmpty();
}

// The top filled cell of a column, or -1 for an empty column.
int TopRow(const nsBoard& board, int column) {
    for (int row = 0; row < nsBoard::kRows; ++row) {
        if (Filled(board, column, row)) {
            return row;
        }
    }
    return -1;
}

} // namespace

void nsBoardCursor::EnterColumn(const nsBoard& board, int target) {
    if (target < 0 || target >= nsBoard::kColumns) {
        return;
    }
    if (Filled(board, target, row)) {
        column = target;
        return;
    }
    // Cells lie at the bottom of their column: the nearest one is the top one.
    const int top = TopRow(board, target);
    // From row 10 into a column filled from row 14 down, the cursor lands on row 14. An empty
    // column gives -1 and leaves both column and row as they were.
    if (top >= 0) {
        column = target;
        row = top;
    }
}

void nsBoardCursor::Step(const nsBoard& board, int columns, int rows) {
    if (!shown) {
        shown = true;
        // This step only shows the cursor, ignoring columns and rows; its remembered cell may have
        // been emptied while it was hidden.
        KeepOnBoard(board);
        return;
    }
    if (columns != 0) {
        EnterColumn(board, column + columns);
    }
    if (rows != 0 && Filled(board, column, row + rows)) {
        row += rows;
    }
}

void nsBoardCursor::Home(const nsBoard& board) {
    shown = true;
    EnterColumn(board, 0);
    // After Collapse, column 0 is empty only when the whole board is, and then neither call moves
    // the cursor.
    KeepOnBoard(board);
}

void nsBoardCursor::End(const nsBoard& board) {
    shown = true;
    for (int target = nsBoard::kColumns - 1; target >= 0; --target) {
        if (TopRow(board, target) >= 0) {
            EnterColumn(board, target);
            break;
        }
    }
    KeepOnBoard(board);
}

void nsBoardCursor::KeepOnBoard(const nsBoard& board) {
    if (Filled(board, column, row)) {
        return;
    }
    // The search overwrites column and row as it goes, so distances are measured from these
    // copies.
    const int fromColumn = column;
    const int fromRow = row;
    int best = -1;
    for (int r = 0; r < nsBoard::kRows; ++r) {
        for (int c = 0; c < nsBoard::kColumns; ++c) {
            if (!Filled(board, c, r)) {
                continue;
            }
            // Squared distance is enough for comparing: from (3, 17), cell (2, 17) gives 1 and (4,
            // 16) gives 2.
            const int distance = (c - fromColumn) * (c - fromColumn) + (r - fromRow) * (r - fromRow);
            if (best < 0 || distance < best) {
                best = distance;
                column = c;
                row = r;
            }
        }
    }
}

void nsBoardCursor::Draw(const nsBoard& board) const {
    if (!shown || !Filled(board, column, row)) {
        return;
    }
    const TVec2 corner = CellCorner(column, row);
    // The next diagonal cell's corner is this cell's bottom-right: cell (0, 0) spans (25, 15) to
    // (50, 40).
    const TVec2 across = CellCorner(column + 1, row + 1);
    DrawFocusOutline(corner.x, corner.y, across.x, across.y);
}
