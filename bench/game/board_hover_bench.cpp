// What following the pointer costs: searching the group under a cell at its largest and on a played
// board, and a move within the same cell, which searches nothing.
#include "bench/game/kinds_only.h"
#include "game/board_geometry.h"
#include "game/board_hover.h"

#include <benchmark/benchmark.h>

namespace {

// The pointer over a random full board, at the point each step gives; the searches it made.
template <class PointAt> double FollowPointer(benchmark::State& state, PointAt at) {
    nsBoard board;
    GiveKinds(board);
    board.FillFromSeed(1234);
    nsBoardHover hover;
    int step = 0;
    for (auto _ : state) {
        ++step;
        const TVec2 point = at(step);
        hover.PointerAt(board, point.x, point.y);
        benchmark::DoNotOptimize(hover.Worth());
    }
    return double(hover.searches);
}

// One group of all 288 cells: the largest search there can be.
void BM_FindGroupWholeBoard(benchmark::State& state) {
    nsBoard board;
    GiveKinds(board);
    for (auto& row : board.cells) {
        for (nsCell& cell : row) {
            cell.kind = 1;
        }
    }
    nsCellGroup group;
    for (auto _ : state) {
        FindGroup(board, 7, 9, group);
        benchmark::DoNotOptimize(group.size);
    }
}
BENCHMARK(BM_FindGroupWholeBoard);

// The pointer crossing a random full board, one cell further at every step: one search per step.
void BM_HoverEnteringCells(benchmark::State& state) {
    const double searches = FollowPointer(state, [](int step) {
        return CellCentre(step % nsBoard::kColumns, (step / nsBoard::kColumns) % nsBoard::kRows);
    });
    state.counters["searches_per_step"] = searches / double(state.iterations());
}
BENCHMARK(BM_HoverEnteringCells);

// Moves within one cell, as most pointer events are: no search at all.
void BM_HoverWithinOneCell(benchmark::State& state) {
    state.counters["searches"] = FollowPointer(state, [](int step) {
        return TVec2{101.0f + float(step % 20), 95.0f + float(step % 17)};
    });
}
BENCHMARK(BM_HoverWithinOneCell);

} // namespace
