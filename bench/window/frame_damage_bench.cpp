// The CPU cost of finding what a frame changes, on scenes shaped like the game's: only the strips
// moved, a removal with its burst of sparks, and a board changed everywhere (a full frame).
#include "pflib/sdl/frame_damage.h"

#include <benchmark/benchmark.h>

#include <vector>

using sdlbackend::BatchView;
using sdlbackend::DrawBatch;
using sdlbackend::DrawState;
using sdlbackend::FrameDamage;

namespace {

void Quad(DrawBatch& batch, float x, float y, float w, float h, uint32_t texture, int blend, float u) {
    batch.SetState(DrawState{texture, blend, TRenderer::kMapClamp, TRenderer::kMapClamp});
    TLitVert v[4];
    const float xs[4] = {x, x, x + w, x + w};
    const float ys[4] = {y, y + h, y + h, y};
    for (int i = 0; i < 4; ++i) {
        v[i].pos = {xs[i], ys[i], 0.0f};
        v[i].color = TColor32(255, 255, 255, 255);
        v[i].uv = {u + (i >= 2 ? 1.0f : 0.0f), (i == 1 || i == 2) ? 1.0f : 0.0f};
    }
    batch.Add(TRenderer::kDrawTriangleFan, v, 4, nullptr, 0);
}

// The background, the board (one cell missing when hole is set), four strips at scroll, sparks.
void Scene(DrawBatch& batch, float scroll, int kindShift, bool hole, int sparks) {
    batch.Clear();
    Quad(batch, 0.0f, 0.0f, 640.0f, 480.0f, 1, TRenderer::kBlendOpaque, 0.0f);
    for (int i = 0; i < 288; ++i) {
        if (hole && i == 140) {
            continue;
        }
        Quad(batch, 25.0f + (i % 16) * 25.0f, 15.0f + (i / 16) * 25.0f, 25.0f, 25.0f,
             2 + uint32_t(i + kindShift) % 3, TRenderer::kBlendNormal, 0.0f);
    }
    for (int s = 0; s < 4; ++s) {
        Quad(batch, 0.0f, s < 2 ? s * 6.0f : 468.0f + (s - 2) * 6.0f, 640.0f, 6.0f, 6,
             TRenderer::kBlendNormal, scroll * (s + 1));
    }
    for (int p = 0; p < sparks; ++p) {
        Quad(batch, 200.0f + (p % 10) * 3.0f, 120.0f + (p / 10) * 3.0f, 5.0f, 5.0f, 7, TRenderer::kBlendAdd,
             0.0f);
    }
}

// The strips one step on, and besides that the next frame's changes: cells of another kind (a whole
// board), a removed cell, sparks.
void BM_Damage(benchmark::State& state, int kindShift, bool hole, int sparks) {
    DrawBatch shown;
    DrawBatch next;
    Scene(shown, 0.0f, 0, false, 0);
    Scene(next, 0.01f, kindShift, hole, sparks);
    FrameDamage damage;
    for (auto _ : state) {
        benchmark::DoNotOptimize(damage.Compute(BatchView::Of(shown), BatchView::Of(next), 640, 480, 1.0f));
    }
    state.counters["rects"] = double(damage.Rects().size());
}
BENCHMARK_CAPTURE(BM_Damage, StripsOnly, 0, false, 0);
BENCHMARK_CAPTURE(BM_Damage, RemovalBurst, 0, true, 60);
BENCHMARK_CAPTURE(BM_Damage, WholeBoard, 1, false, 0);

} // namespace
