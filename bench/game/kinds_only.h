// A board of three kinds that loads no image and sounds nothing: the rules timed alone.
#pragma once

#include "game/board.h"

inline void GiveKinds(nsBoard& board) {
    board.cellViews.resize(3);
    board.feedback = nullptr;
}
