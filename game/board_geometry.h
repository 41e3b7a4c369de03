// Where the board's cells lie in the window: the one mapping between cells and window pixels.
#pragma once

#include "app/pflib.h"
#include "game/board.h"

// The top-left corner of cell (column, row); a column or row one past the last gives the board's right or
// bottom edge.
constexpr TVec2 CellCorner(int column, int row) {
    return {nsBoard::kLeft + nsBoard::kCellSize * float(column),
            nsBoard::kTop + nsBoard::kCellSize * float(row)};
}

// The middle of the cell: where a click made by the keys lands.
constexpr TVec2 CellCentre(int column, int row) {
    const TVec2 corner = CellCorner(column, row);
    return {corner.x + 0.5f * nsBoard::kCellSize, corner.y + 0.5f * nsBoard::kCellSize};
}

// Where a removed cell's bursts go off: 12 pixels right of and below the corner it is seen at.
constexpr TVec2 BurstPoint(TVec2 corner) {
    return {corner.x + 12.0f, corner.y + 12.0f};
}
constexpr TVec2 BurstPoint(int column, int row) {
    return BurstPoint(CellCorner(column, row));
}

// The board's right and bottom edges.
constexpr float kBoardRight = CellCorner(nsBoard::kColumns, nsBoard::kRows).x;
constexpr float kBoardBottom = CellCorner(nsBoard::kColumns, nsBoard::kRows).y;

// The cell a click at the window point hits; false off the board, column and row untouched. Truncation
// toward zero: a point less than a cell left of or above the board still hits column or row 0. The range is
// checked on the float, so that no point, however far off, is converted out of range.
constexpr bool CellAt(float x, float y, int& column, int& row) {
    const float c = (x - nsBoard::kLeft) / nsBoard::kCellSize;
    const float r = (y - nsBoard::kTop) / nsBoard::kCellSize;
    if (!(c > -1.0f && c < float(nsBoard::kColumns)) || !(r > -1.0f && r < float(nsBoard::kRows))) {
        return false;
    }
    column = static_cast<int>(c);
    row = static_cast<int>(r);
    return true;
}
