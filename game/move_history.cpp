// Keeping, taking back and making again the moves of one game.
#include "game/move_history.h"

#include <algorithm>

nsMoveHistory::nsMoveHistory() {
    // Room for 288 / 3 = 96 moves, so adding one does not reallocate and move pointers handed out
    // before stay valid.
    mMoves.reserve(kLongestGame);
}

void nsMoveHistory::Clear() {
    mMoves.clear();
    mDone = 0;
}

void nsMoveHistory::Keep(const nsBoard& board) {
    // Made needs this copy, because by then the click has already changed the board.
    std::copy(&board.cells[0][0], &board.cells[0][0] + nsBoard::kCellCount, &mKept[0][0]);
}

nsMove& nsMoveHistory::Made(TVec2 point, int32_t points) {
    // Drops the moves taken back: with five made and two undone, mDone is 3 and the new move
    // becomes the fourth.
    mMoves.resize(mDone);
    nsMove& move = mMoves.emplace_back();
    std::copy(&mKept[0][0], &mKept[0][0] + nsBoard::kCellCount, &move.before[0][0]);
    move.point = point;
    move.points = points;
    ++mDone;
    return move;
}

int32_t nsMoveHistory::PointsMade() const {
    int32_t points = 0;
    for (size_t i = 0; i < mDone; ++i) {
        points += mMoves[i].points;
    }
    return points;
}

nsMove* nsMoveHistory::Undo() {
    if (!CanUndo()) {
        return nullptr;
    }
    --mDone;
    // The move stays in mMoves, where Redo finds it.
    return &mMoves[mDone];
}

nsMove* nsMoveHistory::Redo() {
    if (!CanRedo()) {
        return nullptr;
    }
    return &mMoves[mDone++];
}
