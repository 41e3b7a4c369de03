// Drawing the board: grid, cells, and the two scrolling frame strips above and below it.
#pragma once

class nsBoard;

// Between the begin and end of a 2D frame. Leaves the blend mode at 0 and the texture map mode at clamp.
void DrawBoard(nsBoard& board);

// Scrolls the frame strips: the phase grows by 0.2 per second and goes back by 1 when it passes 1, so a
// strip moves one texture width every 5 seconds.
void AdvanceFramePhase(nsBoard& board, float frameTime);
