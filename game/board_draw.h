// Drawing the board: grid, cells, and the two scrolling frame strips above and below it.
#pragma once

class nsBoard;
class nsBoardHover;
class nsBoardMotion;
struct nsFont;

// What the picture shows besides the rules' cells at their places; every part may be null.
struct nsBoardLook {
    // Where the cells are seen while they fall, close up or shake.
    const nsBoardMotion* motion = nullptr;
    // The group under the pointer, lifted and lit, and its worth beside the pointer.
    const nsBoardHover* hover = nullptr;
    // The font of the worth; none shows no worth.
    const nsFont* font = nullptr;
};

// Between the begin and end of a 2D frame. Leaves the blend mode at 0 and the texture map mode at clamp.
void DrawBoard(nsBoard& board, const nsBoardLook& look);
inline void DrawBoard(nsBoard& board) {
    DrawBoard(board, nsBoardLook());
}

// Scrolls the frame strips: the phase grows by 0.2 per second and goes back by 1 when it passes 1, so a
// strip moves one texture width every 5 seconds.
void AdvanceFramePhase(nsBoard& board, float frameTime);
