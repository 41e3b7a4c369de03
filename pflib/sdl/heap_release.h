// Handing freed heap back to the system: once the game is on screen, and after play's bursts.
#pragma once

#include <cstddef>

namespace sdlbackend {

// Call on every frame's turn, after its present if any: trims after the first two turns, then by
// HeapTrimRule (looked at no more than once a second).
void ReleaseFreedHeap();

// When a look at the allocator calls for a trim: the first look; the resident size grown by a mebibyte
// since the last trim; as much freed since (over the fewest free bytes seen since); or a quarter of that
// once nothing has been allocated or freed between two looks. Apart from the allocator, so that it can be
// tried on made-up figures.
class HeapTrimRule {
  public:
    static constexpr size_t kGrowthBytes = size_t(1) << 20;
    static constexpr size_t kQuietBytes = size_t(256) << 10;
    // Less than this changed between two looks: play has gone quiet.
    static constexpr size_t kStillBytes = size_t(16) << 10;

    // The allocator's free bytes and the resident size at a look; true when a trim is due now.
    bool Due(size_t freeBytes, size_t residentBytes);
    // What they are just after the trim.
    void Trimmed(size_t freeBytes, size_t residentBytes);

  private:
    bool mTrimmed = false;
    size_t mResidentAfterTrim = 0;
    size_t mLeastFree = 0; // the fewest free bytes at a look since the last trim
    size_t mLastFree = 0;  // at the look before
};

} // namespace sdlbackend
