// The full particle pool's Update and Draw compiled to WebAssembly and run by node: the game's own cost of
// the busiest moment in a browser's engine, without the page's other work or the GPU process beside it;
// once with the pool kept in the cache, once with the cache filled with other memory between frames, as
// the browser's own work between two animation frames leaves it.
#include "bench/particles/full_pool.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// Where the pass over other memory leaves its sum, so that it is not left out.
volatile uint32_t gSeen = 0;

void Run(bool coldCache) {
    using Clock = std::chrono::steady_clock;
    particles_bench::FullPool full;
    constexpr int kFrames = 2000;
    std::vector<double> update;
    std::vector<double> draw;
    // Larger than any cache: a pass over it leaves nothing of the pool there.
    std::vector<uint32_t> other(coldCache ? 8u << 20 : 0u);
    uint32_t seen = 0;
    // Untimed frames first: the engine compiles hot code again, better, after a while.
    for (int frame = 0; frame < 300; ++frame) {
        full.pool->Update();
        full.pool->Draw();
        full.TopUp();
    }
    for (int frame = 0; frame < kFrames; ++frame) {
        for (size_t i = 0; i < other.size(); i += 16) {
            seen += ++other[i];
        }
        const Clock::time_point start = Clock::now();
        full.pool->Update();
        const Clock::time_point moved = Clock::now();
        full.pool->Draw();
        const Clock::time_point drawn = Clock::now();
        full.TopUp();
        update.push_back(std::chrono::duration<double, std::milli>(moved - start).count());
        draw.push_back(std::chrono::duration<double, std::milli>(drawn - moved).count());
    }
    std::sort(update.begin(), update.end());
    std::sort(draw.begin(), draw.end());
    std::printf("full particle pool in WebAssembly, %s (%d frames): Update median %.3f ms (least %.3f), "
                "Draw median %.3f ms (least %.3f)\n",
                coldCache ? "cache cleared between frames" : "pool kept in the cache", kFrames,
                update[kFrames / 2], update[0], draw[kFrames / 2], draw[0]);
    gSeen = seen;
}

} // namespace

int main() {
    Run(false);
    Run(true);
    return 0;
}
