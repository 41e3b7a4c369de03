// The game's state as the replay runner prints it at a "dump" step.
#pragma once

#include <ostream>

namespace replay {

// Writes, for the game now running:
//   board                 then 18 rows of 16 cells, top row first: '.' empty, 'a', 'b', 'c' for kinds 0..2
//   score N
//   time TEXT             the in-game screen's clock text, or "none" without one
//   top ID                the top menu window, or "none"
//   flying N              score numbers in flight
//   end
// Without an in-game screen the board is one line "board none" and nothing flies.
void WriteDump(std::ostream& out);

} // namespace replay
