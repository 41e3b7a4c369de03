// The full particle pool's Update and Draw compiled to WebAssembly and run by node: the game's own cost of
// the busiest moment in a browser's engine, without the page's other work or the GPU process beside it.
#include "bench/particles/full_pool.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

int main() {
    using Clock = std::chrono::steady_clock;
    particles_bench::FullPool full;
    constexpr int kFrames = 2000;
    std::vector<double> update;
    std::vector<double> draw;
    for (int frame = 0; frame < kFrames; ++frame) {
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
    std::printf("full particle pool in WebAssembly (%d frames): Update median %.3f ms (least %.3f), "
                "Draw median %.3f ms (least %.3f)\n",
                kFrames, update[kFrames / 2], update[0], draw[kFrames / 2], draw[0]);
    return 0;
}
