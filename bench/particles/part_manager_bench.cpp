// A full particle pool, 10,000 particles in 100 effects: the cost of one frame's Update and Draw.
#include "bench/particles/full_pool.h"

#include <benchmark/benchmark.h>

namespace {

using particles_bench::FullPool;

void PerParticle(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kMaxParticles);
    // Seconds per particle, shown as ns by the counter's unit.
    state.counters["per_particle"] = benchmark::Counter(
        kMaxParticles, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_UpdateAndDraw(benchmark::State& state) {
    FullPool full;
    for (auto _ : state) {
        full.pool->Update();
        full.pool->Draw();
        state.PauseTiming();
        full.TopUp();
        state.ResumeTiming();
    }
    PerParticle(state);
}
BENCHMARK(BM_UpdateAndDraw)->Unit(benchmark::kMicrosecond);

void BM_Update(benchmark::State& state) {
    FullPool full;
    for (auto _ : state) {
        full.pool->Update();
        state.PauseTiming();
        full.TopUp();
        state.ResumeTiming();
    }
    PerParticle(state);
}
BENCHMARK(BM_Update)->Unit(benchmark::kMicrosecond);

void BM_Draw(benchmark::State& state) {
    FullPool full;
    for (auto _ : state) {
        full.pool->Draw();
    }
    PerParticle(state);
}
BENCHMARK(BM_Draw)->Unit(benchmark::kMicrosecond);

} // namespace
