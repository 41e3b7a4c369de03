// The values of the current game shared by the board, the flying scores and the game screens.
#pragma once

#include <cstdint>

// Points of the current game; grows only when a flying score lands.
extern int32_t gScore;
// Seconds played in the current game; the in-game screen advances it while the game runs.
extern double gPlayTime;

// The play clock sums frame times in whole microseconds, so it stays exact however long a game runs (a
// float sum drifts within an hour and stops by itself after days); gPlayTime is its reading.
void ResetPlayTime();
void AdvancePlayTime(float frameTime);
