// The score and play time of the current game.
#include "game/game_state.h"

int32_t gScore = 0;
float gPlayTime = 0.0f;
