// The board as the player sees and works it: the lit groups, the keys' cursor, the cells' motion and the
// answer to a refused click, over the rules' board.
#pragma once

#include "app/pflib.h"
#include "game/board.h"
#include "game/board_cursor.h"
#include "game/board_hover.h"
#include "game/board_motion.h"
#include "game/score_return.h"

#include <cstdint>

struct nsFont;

// The rules' board is final at once; the view only decides what is seen and heard of it. It serves one
// board for its whole life and routes that board's removal bursts through the motion, so that they go off
// where the cells are seen.
class nsBoardView {
  public:
    explicit nsBoardView(nsBoard& board);
    nsBoardView(const nsBoardView&) = delete;
    nsBoardView& operator=(const nsBoardView&) = delete;

    // "sounds/refuse.ogg".
    void Load();

    // A press at the window point, while a game is under way: the rules' move, seen falling and closing
    // up, or a refused group shaking with its sound. Returns the rules' result: the size of the group
    // removed, 0 when nothing was.
    int32_t Click(float x, float y);
    // After a new board was filled: every cell at its place, the lit groups searched again.
    void NewGame();
    // An undo, after the board was put back as it was before the move made at the point: the cells are
    // seen going back, and the move's points fly from where they were seen (the score, or where their
    // number still flew) back to the point.
    void Rewind(TVec2 point, int32_t points, TVec2 pointsFrom);
    // The frame strips, the motion, and the cursor's group.
    void Update(float frameTime);
    // The board as it is seen, its lit group (none while playing is false, once no click takes one) and
    // the keys' outline. Between the begin and end of a 2D frame.
    void Draw(const nsFont* font, bool playing) const;

    // The pointer moved to the window point: it leads, the cursor hides.
    void PointerAt(float x, float y);
    // Another screen took the pointer: no stale group stays lit.
    void PointerGone();

    // The keys: steps by the arrows, Home and End; the cursor's point is where Space and Enter click.
    void StepCursor(int columns, int rows);
    void CursorHome();
    void CursorEnd();
    void HideCursor();
    bool CursorShown() const { return cursor.shown; }
    TVec2 CursorPoint() const { return {cursor.CentreX(), cursor.CentreY()}; }

    // Read by the tests: the group under the pointer, the group under the cursor, where the cells are seen.
    nsBoardCursor cursor;
    nsBoardHover hover;
    nsBoardHover cursorHover;
    nsBoardMotion motion;
    // A click on a group of one or two cells, quieter than every other sound.
    TSoundRef refuseSound;
    // The points of moves taken back, on their way back to the board.
    nsScoreReturns returns;

  private:
    nsBoard& mBoard;
};
