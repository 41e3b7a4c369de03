// PCG32 random integers: small state, the same sequence from the same seed everywhere.
#include "app/pflib.h"

void TRandom::Seed(uint32_t seed) {
    // The reference seeding of PCG32 with the default stream.
    mState = 0;
    Next();
    mState += seed;
    Next();
}

uint32_t TRandom::Next() {
    const uint64_t old = mState;
    mState = old * 6364136223846793005ULL + mInc;
    const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const uint32_t rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

int32_t TRandom::RandRange(int32_t low, int32_t high) {
    if (low > high) {
        const int32_t swap = low;
        low = high;
        high = swap;
    }
    const uint64_t span = uint64_t(int64_t(high) - int64_t(low)) + 1u;
    if (span > UINT32_MAX) {
        // The whole int range: every 32-bit value is fair as it is.
        return static_cast<int32_t>(int64_t(low) + int64_t(Next()));
    }
    // Rejecting the short top end keeps every value equally likely.
    const uint32_t bound = static_cast<uint32_t>(span);
    const uint32_t threshold = (0u - bound) % bound;
    uint32_t r = Next();
    while (r < threshold) {
        r = Next();
    }
    return static_cast<int32_t>(int64_t(low) + int64_t(r % bound));
}
