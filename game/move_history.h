// The moves of the game under way, for undo and redo: the board and the points of every move.
#pragma once

#include "app/pflib.h"
#include "game/board.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct nsFlyingScore;

struct nsMove {
    // The board's cells just before the move.
    nsCell before[nsBoard::kRows][nsBoard::kColumns];
    // Where the click was made: a redo clicks there again, and the points of an undo fly back there.
    TVec2 point;
    // What the move is worth: the group's size squared.
    int32_t points = 0;
    // The move's number while it may still be in flight; null when its points were credited at once.
    // Undo takes moves back last first, so by the time this move is taken back every later move's number
    // has been called back: a record of the active list found here is this move's own.
    const nsFlyingScore* number = nullptr;
};

// Room for the longest game is taken once: a move removes at least three of the 288 cells, so nothing is
// allocated while playing.
class nsMoveHistory {
  public:
    static constexpr size_t kLongestGame = nsBoard::kCellCount / nsBoard::kMinGroup;

    nsMoveHistory();

    // A new game: nothing to undo or redo.
    void Clear();
    // Keeps the board as it is, before a click that may make a move.
    void Keep(const nsBoard& board);
    // The click made a move from the board last kept: it is the last move, and whatever could be redone
    // is lost.
    nsMove& Made(TVec2 point, int32_t points);

    // Moves made and not taken back, and what they are worth together: the score the game is owed.
    size_t MovesMade() const { return mDone; }
    int32_t PointsMade() const;

    bool CanUndo() const { return mDone > 0; }
    bool CanRedo() const { return mDone < mMoves.size(); }
    // The last move made, now counted as taken back; null when there is none.
    nsMove* Undo();
    // The move taken back last, now counted as made again; null when there is none.
    nsMove* Redo();

  private:
    std::vector<nsMove> mMoves;
    // Moves made and not taken back: the first mDone of mMoves.
    size_t mDone = 0;
    nsCell mKept[nsBoard::kRows][nsBoard::kColumns];
};
