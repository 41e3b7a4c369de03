// A click as a player's hand makes it, in the events the game receives; shared by the scripted and the
// random players.
#pragma once

#include "app/pflib.h"

#include <cstdint>

// Hands the events of a click at x, y to push(type, x, y): a real pointer moves in many small steps, the
// first lets go of a control hovered before, the second finds the one under the pointer.
template <class Push> void PlayerClick(int32_t x, int32_t y, Push&& push) {
    push(TEvent::kMouseMove, x - 1, y);
    push(TEvent::kMouseMove, x, y);
    push(TEvent::kMouseDown, x, y);
    push(TEvent::kMouseUp, x, y);
}
