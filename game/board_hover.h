// The group under the pointer: which cells a click there would take, found without touching the rules.
#pragma once

#include "app/pflib.h"
#include "game/board.h"

#include <cstdint>

// The cells a click on one cell would take: its kind's orthogonally connected group.
struct nsCellGroup {
    bool cells[nsBoard::kRows][nsBoard::kColumns] = {};
    // 0 for an empty cell or a point off the board.
    int32_t size = 0;

    bool Has(int column, int row) const { return cells[row][column]; }
    // Whether a click would remove it.
    bool Removable() const { return size >= nsBoard::kMinGroup; }
};

// The group of the cell's kind around (column, row), searched on its own flags: the board and its
// search flags stay as they are. An empty cell gives an empty group.
void FindGroup(const nsBoard& board, int column, int row, nsCellGroup& group);

// Follows the pointer over the board. The group is searched again only when the pointer enters another
// cell or the board is said to have changed, never per frame.
class nsBoardHover {
  public:
    // The pointer is at the window point (over the board or not).
    void PointerAt(const nsBoard& board, float x, float y);
    // The pointer no longer points at the board: nothing is highlighted.
    void PointerGone();
    // The board's cells changed under a resting pointer (a move, a new game).
    void BoardChanged(const nsBoard& board);

    bool Highlights(int column, int row) const { return mGroup.Removable() && mGroup.Has(column, row); }
    // What a click would score: the group's size squared, or 0.
    int32_t Worth() const { return mGroup.Removable() ? mGroup.size * mGroup.size : 0; }
    TVec2 Pointer() const { return mPointer; }

    // How many times the group was searched, for the tests and the benchmark.
    int32_t searches = 0;

  private:
    void Search(const nsBoard& board);

    nsCellGroup mGroup;
    TVec2 mPointer;
    // The cell the group was searched for; -1 off the board.
    int mColumn = -1;
    int mRow = -1;
};
