// The score and play time of the current game.
#include "game/game_state.h"

#include <cmath>

int32_t gScore = 0;
double gPlayTime = 0.0;

namespace {

uint64_t gPlayMicroseconds = 0;

} // namespace

void ResetPlayTime() {
    gPlayMicroseconds = 0;
    gPlayTime = 0.0;
}

void AdvancePlayTime(float frameTime) {
    // A frame time comes from whole milliseconds, so rounding to microseconds takes back exactly what the
    // timer measured. No frame is longer than the timer's 32-bit millisecond span; nonsense adds nothing.
    constexpr double kLongestFrame = 4294967.295;
    const double seconds = frameTime;
    if (!(seconds > 0.0)) {
        return;
    }
    gPlayMicroseconds += uint64_t(std::llround((seconds < kLongestFrame ? seconds : kLongestFrame) * 1e6));
    gPlayTime = double(gPlayMicroseconds) / 1e6;
}
