// How long the board's rules take at their worst: the end-of-game check on a full board without a move,
// and one click that removes all 288 cells.
#include "bench/game/kinds_only.h"
#include "game/board.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

// Every cell has exactly one neighbour of its kind: the search runs from all 288 cells for all three
// kinds and finds nothing.
void BM_HasMovesFullBoardWithoutMove(benchmark::State& state) {
    nsBoard board;
    GiveKinds(board);
    for (int r = 0; r < nsBoard::kRows; ++r) {
        for (int c = 0; c < nsBoard::kColumns; ++c) {
            board.At(c, r).kind = (c / 2 + r) % 3;
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.HasMoves());
    }
}
BENCHMARK(BM_HasMovesFullBoardWithoutMove);

// The whole board is one group: search, removal, falling and closing up at their largest. Each pass
// restores the full board first (a copy of 288 cells, measured alone below).
void BM_ClickWholeBoardGroup(benchmark::State& state) {
    nsBoard board;
    GiveKinds(board);
    nsCell full[nsBoard::kRows][nsBoard::kColumns];
    for (auto& row : full) {
        for (nsCell& cell : row) {
            cell.kind = 1;
        }
    }
    for (auto _ : state) {
        std::memcpy(board.cells, full, sizeof full);
        benchmark::DoNotOptimize(board.Click(200.0f, 200.0f));
    }
}
BENCHMARK(BM_ClickWholeBoardGroup);

void BM_RestoreBoardCopyOnly(benchmark::State& state) {
    nsBoard board;
    nsCell full[nsBoard::kRows][nsBoard::kColumns];
    for (auto _ : state) {
        std::memcpy(board.cells, full, sizeof full);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RestoreBoardCopyOnly);

void BM_Fill(benchmark::State& state) {
    nsBoard board;
    GiveKinds(board);
    uint32_t seed = 0;
    for (auto _ : state) {
        board.FillFromSeed(++seed);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Fill);

} // namespace
