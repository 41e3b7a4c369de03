// The game's own 15-bit random draws: a linear congruential generator with a fixed start state.
#include "particles/rand_float.h"

#include <cstdint>
#include <utility>

namespace {

constexpr uint32_t kStartState = 1u;
uint32_t gRandState = kStartState;

} // namespace

int GameRand() {
    // The classic multiplier and increment; the top bits of the state are the best mixed ones.
    gRandState = gRandState * 214013u + 2531011u;
    return static_cast<int>((gRandState >> 16) & 0x7fffu);
}

float RandFloat(float a, float b) {
    if (b < a) {
        std::swap(a, b);
    }
    return a + (b - a) * static_cast<float>(GameRand()) / static_cast<float>(kGameRandMax);
}

void ResetGameRand() {
    gRandState = kStartState;
}
