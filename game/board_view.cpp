// A move, a refusal, the pointer and the keys as the board view sequences them around the rules.
#include "game/board_view.h"

#include "game/board_draw.h"
#include "game/board_geometry.h"

nsBoardView::nsBoardView(nsBoard& board) : mBoard(board) {
    // The rules' bursts go where their cells are seen, which differs while cells still fall.
    motion.target = mBoard.feedback;
    mBoard.feedback = &motion;
}

void nsBoardView::Load() {
    refuseSound = TSound::Get("sounds/refuse.ogg", true, -1);
}

int32_t nsBoardView::Click(float x, float y) {
    // The view looks at the group first: the rules' result stays as it is either way.
    nsCellGroup group;
    int column = 0;
    int row = 0;
    if (CellAt(x, y, column, row)) {
        FindGroup(mBoard, column, row, group);
    }
    if (group.Removable()) {
        motion.BeforeMove(mBoard, group);
    }
    const int32_t removed = mBoard.Click(x, y);
    if (group.Removable()) {
        motion.AfterMove(mBoard);
    }
    if (removed == 0) {
        // A single cell or a pair: the click was seen, but takes nothing.
        if (group.size > 0) {
            motion.Refuse(group);
            if (refuseSound) {
                refuseSound->Play(false);
            }
        }
        return 0;
    }
    hover.BoardChanged(mBoard);
    cursorHover.BoardChanged(mBoard);
    cursor.KeepOnBoard(mBoard);
    return removed;
}

void nsBoardView::NewGame() {
    motion.Stop();
    returns.Stop();
    hover.BoardChanged(mBoard);
    cursorHover.BoardChanged(mBoard);
}

void nsBoardView::Rewind(TVec2 point, int32_t points, TVec2 pointsFrom) {
    // The group the move took is the one at its point on the board as it was before.
    nsCellGroup group;
    int column = 0;
    int row = 0;
    if (CellAt(point.x, point.y, column, row)) {
        FindGroup(mBoard, column, row, group);
    }
    motion.Rewind(mBoard, group);
    returns.Launch(points, pointsFrom, point);
    hover.BoardChanged(mBoard);
    cursorHover.BoardChanged(mBoard);
    cursor.KeepOnBoard(mBoard);
}

void nsBoardView::Update(float frameTime) {
    AdvanceFramePhase(mBoard, frameTime);
    motion.Update(frameTime);
    returns.Update(frameTime);
    cursor.KeepOnBoard(mBoard);
    // The cursor lights its group as the pointer does; searched again only when it reaches another cell.
    if (cursor.shown) {
        cursorHover.PointerAt(mBoard, cursor.CentreX(), cursor.CentreY());
    }
}

void nsBoardView::Draw(const nsFont* font, bool playing) const {
    nsBoardLook look;
    look.motion = &motion;
    // While the keys lead, the group lit is the cursor's, never the resting pointer's as well.
    look.hover = !playing ? nullptr : cursor.shown ? &cursorHover : &hover;
    look.font = font;
    DrawBoard(mBoard, look);
    cursor.Draw(mBoard);
    returns.Draw(font);
}

void nsBoardView::PointerAt(float x, float y) {
    cursor.Hide();
    hover.PointerAt(mBoard, x, y);
}

void nsBoardView::PointerGone() {
    hover.PointerGone();
}

void nsBoardView::StepCursor(int columns, int rows) {
    cursor.Step(mBoard, columns, rows);
}

void nsBoardView::CursorHome() {
    cursor.Home(mBoard);
}

void nsBoardView::CursorEnd() {
    cursor.End(mBoard);
}

void nsBoardView::HideCursor() {
    cursor.Hide();
}
