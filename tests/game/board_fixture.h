// Hand-written boards for the board tests: drawn as text, bottom rows of the board, left-aligned.
#pragma once

#include "game/board.h"

#include <string>
#include <vector>

namespace boardtest {

// Sets the cells; a board without cell images gets three kinds without them. Each text line is one row, top
// to bottom, lying on the bottom of the board; '0', '1', '2' are kinds, '.' is empty. Rows above the lines
// and cells right of them are empty.
void SetRows(nsBoard& board, const std::vector<std::string>& rows);

// The board's occupied rows in the same text form: from the highest row holding a cell down to row 17,
// each line cut after its last cell. An empty board gives no lines.
std::vector<std::string> GetRows(const nsBoard& board);

// The window point at the centre of a cell.
inline float CellX(int column) {
    return nsBoard::kLeft + nsBoard::kCellSize * float(column) + 12.5f;
}
inline float CellY(int row) {
    return nsBoard::kTop + nsBoard::kCellSize * float(row) + 12.5f;
}

// Gives a board without cell images its three kinds, without loading any texture.
void GiveKinds(nsBoard& board);

} // namespace boardtest
