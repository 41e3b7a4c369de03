// Where the board's cells are drawn while they move: falling and closing up after a move, shaking at a
// refused click. The rules' board is final at once; this only decides where its cells are seen.
#pragma once

#include "app/pflib.h"
#include "game/board.h"
#include "game/board_hover.h"
#include "game/removal_feedback.h"

// A move: BeforeMove with the group the click will take, the rules' Click, then AfterMove. A move during
// the motion starts the next one from wherever the cells are drawn at that moment, so no click is ever
// refused or delayed. Passes the rules' removal bursts on to target, moved to where the cells are seen.
class nsBoardMotion : public IRemovalFeedback {
  public:
    // Seconds: first the cells fall, then the columns slide left; a refused click shakes this long.
    static constexpr float kFallTime = 0.14f;
    static constexpr float kSlideTime = 0.09f;
    static constexpr float kShakeTime = 0.18f;

    nsBoardMotion();

    // Notes where every cell of the board is drawn now, and which of them the click will remove.
    void BeforeMove(const nsBoard& board, const nsCellGroup& removed);
    // The rules have moved the cells: each is drawn on its way from where it was seen to its new place.
    // Should the board not be what the move leaves, the cells are shown at their places at once.
    void AfterMove(const nsBoard& board);
    // An undo: the rules' board is back as it was before a move that took the removed group. The cells
    // are seen going back from the places that move left them at: the close-up and the fall run
    // backwards, while the group's cells come back into their places.
    void Rewind(const nsBoard& board, const nsCellGroup& removed);
    // A click on a group of one or two: those cells shake and dim briefly.
    void Refuse(const nsCellGroup& group);
    void Update(float frameTime);
    // Every cell at its place, nothing shaking: a new game.
    void Stop();

    // Whether some cell is not yet at its place.
    bool Moving() const { return mMoving; }
    bool Shaking() const { return mShakeElapsed < kShakeTime; }
    bool Rewinding() const { return mMoving && mRewinding; }
    // The top-left corner where the rules' cell (column, row) is drawn now.
    TVec2 DrawnAt(int column, int row) const;
    // How much a refused cell is darkened now, 0 to about a third.
    float Dim(int column, int row) const;
    // How much of the cell is seen, 0 to 1: less than 1 only for a cell coming back in a rewind.
    float Shown(int column, int row) const;

    void OnRemovalBegin() override;
    void OnCellRemoved(int column, int row, TVec2 at) override;
    void OnRemovalEnd() override;

    // The bursts and the blast of the board (its own removal effects); null leaves removals silent.
    IRemovalFeedback* target = nullptr;

  private:
    TVec2 Travelled(int column, int row) const;
    // The seconds the motion lasts, with or without a close-up.
    float Duration() const;

    // Per rules cell, where its motion starts; only read while moving.
    TVec2 mFrom[nsBoard::kRows][nsBoard::kColumns];
    float mElapsed = 0.0f;
    bool mMoving = false;
    // Whether some column closes up; without that the motion ends with the fall.
    bool mSlides = false;
    // A rewind: each rules cell is seen on the way from its place to mTo, run backwards; the cells of
    // mReturning come back where they are.
    bool mRewinding = false;
    TVec2 mTo[nsBoard::kRows][nsBoard::kColumns];
    nsCellGroup mReturning;

    // Between BeforeMove and AfterMove: the board as it was seen.
    TVec2 mSeen[nsBoard::kRows][nsBoard::kColumns];
    int32_t mKinds[nsBoard::kRows][nsBoard::kColumns] = {};
    nsCellGroup mRemoved;
    bool mPending = false;

    nsCellGroup mShaken;
    float mShakeElapsed = kShakeTime;
};
