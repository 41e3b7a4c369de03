// The CPU cost of batching one frame on the real backend, before any GL call: the board's cells, and a
// screen full of particles.
#include "pflib/sdl/draw_batch.h"

#include <benchmark/benchmark.h>

#include <vector>

using sdlbackend::DrawBatch;
using sdlbackend::DrawState;

namespace {

void Quad(TLitVert* out, float x, float y) {
    const float xs[4] = {x, x, x + 30.0f, x + 30.0f};
    const float ys[4] = {y, y + 23.0f, y + 23.0f, y};
    for (int i = 0; i < 4; ++i) {
        out[i].pos = {xs[i], ys[i], 0.0f};
        out[i].color = TColor32(255, 255, 255, 200);
    }
}

// 288 cells as one fan each, as image views draw them, with the frame and score texts around them.
void BM_BatchBoardFrame(benchmark::State& state) {
    DrawBatch batch;
    TLitVert quad[4];
    for (auto _ : state) {
        batch.Clear();
        for (int pass = 0; pass < 4; ++pass) {
            batch.SetState(DrawState{uint32_t(pass + 1), pass == 3 ? 2 : 0, 0, 0});
            const int count = pass == 0 ? 288 : 40;
            for (int i = 0; i < count; ++i) {
                Quad(quad, float(i % 16) * 32.0f, float(i / 16) * 25.0f);
                batch.Add(TRenderer::kDrawTriangleFan, quad, 4, nullptr, 0);
            }
        }
        benchmark::DoNotOptimize(batch.Indices().data());
    }
    state.SetItemsProcessed(state.iterations() * (288 + 120));
}
BENCHMARK(BM_BatchBoardFrame);

// The particle pool full (10,000 quads) in one indexed draw, as the quad batch hands it over.
void BM_BatchParticles(benchmark::State& state) {
    const uint32_t quads = uint32_t(state.range(0));
    std::vector<TLitVert> vertices(quads * 4);
    std::vector<uint16_t> indices(quads * 6);
    for (uint32_t q = 0; q < quads; ++q) {
        Quad(&vertices[q * 4], float(q % 640), float(q % 480));
        const uint16_t b = uint16_t(q * 4);
        const uint16_t six[6] = {b, uint16_t(b + 1), uint16_t(b + 2), b, uint16_t(b + 2), uint16_t(b + 3)};
        std::copy(six, six + 6, &indices[q * 6]);
    }
    DrawBatch batch;
    for (auto _ : state) {
        batch.Clear();
        batch.Add(TRenderer::kDrawTriangles, vertices.data(), quads * 4, indices.data(), quads * 6);
        benchmark::DoNotOptimize(batch.Indices().data());
    }
    state.SetItemsProcessed(state.iterations() * quads);
}
BENCHMARK(BM_BatchParticles)->Arg(1000)->Arg(10000);

// The same quads handed over as quads, as the quad batches do: no index list to read.
void BM_BatchParticleQuads(benchmark::State& state) {
    const uint32_t quads = uint32_t(state.range(0));
    std::vector<TLitVert> vertices(quads * 4);
    for (uint32_t q = 0; q < quads; ++q) {
        Quad(&vertices[q * 4], float(q % 640), float(q % 480));
    }
    DrawBatch batch;
    for (auto _ : state) {
        batch.Clear();
        batch.AddQuads(vertices.data(), quads * 4);
        benchmark::DoNotOptimize(batch.Indices().data());
    }
    state.SetItemsProcessed(state.iterations() * quads);
}
BENCHMARK(BM_BatchParticleQuads)->Arg(1000)->Arg(10000);

} // namespace

// The same particles handed over as turned squares (one record each), placed into the batch as quads.
void BM_BatchParticleSquares(benchmark::State& state) {
    const uint32_t count = uint32_t(state.range(0));
    std::vector<TTurnedSquare> squares(count);
    for (uint32_t q = 0; q < count; ++q) {
        squares[q] = {float(q % 640), float(q % 480), 12.0f, 5.0f, TColor32(255, 255, 255, 200)};
    }
    DrawBatch batch;
    for (auto _ : state) {
        batch.Clear();
        batch.AddSquareQuads(squares.data(), count);
        benchmark::DoNotOptimize(batch.Indices().data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BatchParticleSquares)->Arg(1000)->Arg(10000);
