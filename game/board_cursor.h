// The keyboard's place on the board: which cell Space and Enter take, and its outline.
#pragma once

#include "game/board.h"
#include "game/board_geometry.h"

class nsBoardCursor {
  public:
    // An arrow key: the first shows the cursor where it is, the next ones move it one cell. It goes over
    // filled cells only: up stops at the top of a column, a step sideways into a shorter column lands on
    // its top cell, and no step goes into an empty column.
    void Step(const nsBoard& board, int columns, int rows);
    // Home and End: the first and the last column that holds a cell, at the same height where it can.
    void Home(const nsBoard& board);
    void End(const nsBoard& board);
    void Hide() { shown = false; }
    // After the board has changed: a cursor on an emptied cell goes to the nearest filled one (the first
    // in row order among equals). On an empty board it stays where it is.
    void KeepOnBoard(const nsBoard& board);

    // The middle of the cursor's cell in window pixels: where its click lands.
    float CentreX() const { return CellCentre(column, row).x; }
    float CentreY() const { return CellCentre(column, row).y; }

    // The outline around the cell, while shown and on a filled cell.
    void Draw(const nsBoard& board) const;

    bool shown = false;
    // The bottom-left cell is filled as long as any cell is.
    int column = 0;
    int row = nsBoard::kRows - 1;

  private:
    // Onto column at the cursor's height, or the column's top cell when that one is empty.
    void EnterColumn(const nsBoard& board, int target);
};
