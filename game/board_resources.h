// Loading what the board shows and plays: frame strips, cell images, blast sound, removal bursts.
#pragma once

class nsBoard;

// Once, on a board fresh from its constructor; fills the board for its first game. Missing files leave
// empty handles or empty descriptions: the board then simply shows or plays less.
void LoadBoardResources(nsBoard& board);
