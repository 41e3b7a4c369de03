// What must hold after every frame of any game, whatever the player does and whatever the data holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Watches the running game (call it between frames, inside GameMain): the particle and effect pools keep
// every record, the flying score pool keeps its 20, the board has no floating cell and no gap left of a
// filled column, the score never falls within a game but by an undo, and it is never more than the moves
// made are worth. A game has begun anew when the score went back to 0 with every cell of the board filled
// again: cells only go during a game but by an undo.
class nsGameInvariants {
  public:
    // "" when all holds, else what broke.
    std::string Check();

  private:
    int32_t mLastScore = 0;
    size_t mLastMovesMade = 0;
};

// The same pool checks alone, for any moment the managers exist.
std::string CheckPools();
std::string CheckBoardOfInGameScreen();
