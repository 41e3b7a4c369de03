// The group under a cell, searched on a private copy of the flags, and the pointer that follows it.
#include "game/board_hover.h"

#include "game/board_geometry.h"

void FindGroup(const nsBoard& board, int column, int row, nsCellGroup& group) {
    group = nsCellGroup();
    if (column < 0 || column >= nsBoard::kColumns || row < 0 || row >= nsBoard::kRows) {
        return;
    }
    const int32_t kind = board.At(column, row).kind;
    if (kind == nsCell::kEmpty) {
        return;
    }
    // An explicit stack of cell indices: every cell goes on it at most once, so 288 places suffice.
    int stack[nsBoard::kCellCount];
    int top = 0;
    stack[top++] = row * nsBoard::kColumns + column;
    group.cells[row][column] = true;
    while (top > 0) {
        const int index = stack[--top];
        const int c = index % nsBoard::kColumns;
        const int r = index / nsBoard::kColumns;
        ++group.size;
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& step : steps) {
            const int nc = c + step[0];
            const int nr = r + step[1];
            if (nc < 0 || nc >= nsBoard::kColumns || nr < 0 || nr >= nsBoard::kRows) {
                continue;
            }
            if (group.cells[nr][nc] || board.At(nc, nr).kind != kind) {
                continue;
            }
            group.cells[nr][nc] = true;
            stack[top++] = nr * nsBoard::kColumns + nc;
        }
    }
}

void nsBoardHover::PointerAt(const nsBoard& board, float x, float y) {
    mPointer = {x, y};
    // The rules' own mapping, so a hover promises what a click does; off the board both stay -1.
    int column = -1;
    int row = -1;
    CellAt(x, y, column, row);
    if (column == mColumn && row == mRow) {
        return;
    }
    mColumn = column;
    mRow = row;
    Search(board);
}

void nsBoardHover::PointerGone() {
    mColumn = -1;
    mRow = -1;
    mGroup = nsCellGroup();
}

void nsBoardHover::BoardChanged(const nsBoard& board) {
    Search(board);
}

void nsBoardHover::Search(const nsBoard& board) {
    if (mColumn < 0) {
        mGroup = nsCellGroup();
        return;
    }
    ++searches;
    FindGroup(board, mColumn, mRow, mGroup);
}
