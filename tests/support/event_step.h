// One step of a game played in-process: an event and the time since the one before; shared by the
// scripted and the random players.
#pragma once

#include "app/pflib.h"

#include <cstdint>

struct EventStep {
    TEvent event;
    uint32_t dtMs = 16;
};

inline EventStep MakeEventStep(int32_t type, int32_t x, int32_t y, int32_t key, uint32_t dtMs) {
    EventStep step;
    step.event.type = type;
    step.event.x = x;
    step.event.y = y;
    step.event.key = key;
    step.dtMs = dtMs;
    return step;
}
