// The bounds of PNG decoding: what an image may declare before it is refused unread.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pfcommon {

// Width and height at most this, whatever the GPU takes: 4096 by 4096 is 64 MiB of pixels, many times the
// largest picture of the game (640 by 480).
constexpr uint32_t kPngFixedCap = 4096;
// The most one ancillary chunk (text, colour profile) may take once inflated.
constexpr size_t kPngChunkCap = size_t(8) << 20;

// The real backend tells the GPU's largest texture once its context exists; 0 forgets it.
void SetGpuTextureLimit(uint32_t size);
// The largest width or height decoded now: the fixed cap, or the GPU's limit when that is lower.
uint32_t PngSizeCap();

} // namespace pfcommon
