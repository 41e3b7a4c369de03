// Random boards and random clicks against a reference of the rules written from scratch here: columns as
// stacks of cells, so falling and closing up are plain erasing; the score is the sum of squared groups.
#include "game/board.h"
#include "game/game_state.h"
#include "game/score_effects.h"
#include "tests/game/board_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

// The reference board: the non-empty columns from the left, each a stack of kinds from the bottom up.
// An empty column cannot exist in it, which is the rule for closing up.
using Stacks = std::vector<std::vector<int>>;

int KindAt(const Stacks& stacks, int column, int height) {
    if (column < 0 || column >= int(stacks.size()) || height < 0 || height >= int(stacks[column].size())) {
        return -1;
    }
    return stacks[column][height];
}

// The cells of the group of the same kind orthogonally connected to (column, height).
std::vector<std::pair<int, int>> GroupOf(const Stacks& stacks, int column, int height) {
    std::vector<std::pair<int, int>> group;
    const int kind = KindAt(stacks, column, height);
    if (kind < 0) {
        return group;
    }
    std::vector<std::vector<bool>> seen(stacks.size());
    for (size_t c = 0; c < stacks.size(); ++c) {
        seen[c].assign(stacks[c].size(), false);
    }
    std::vector<std::pair<int, int>> open = {{column, height}};
    seen[column][height] = true;
    while (!open.empty()) {
        const auto [c, h] = open.back();
        open.pop_back();
        group.push_back({c, h});
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& step : steps) {
            const int nc = c + step[0];
            const int nh = h + step[1];
            if (KindAt(stacks, nc, nh) == kind && !seen[nc][nh]) {
                seen[nc][nh] = true;
                open.push_back({nc, nh});
            }
        }
    }
    return group;
}

// A move on the reference: the group goes when it has three cells or more; the cells above fall
// (erased from their stack), emptied columns vanish. Returns the group size or 0.
int ReferenceClick(Stacks& stacks, int column, int height) {
    std::vector<std::pair<int, int>> group = GroupOf(stacks, column, height);
    if (group.size() < 3) {
        return 0;
    }
    std::vector<std::vector<bool>> gone(stacks.size());
    for (size_t c = 0; c < stacks.size(); ++c) {
        gone[c].assign(stacks[c].size(), false);
    }
    for (const auto& [c, h] : group) {
        gone[c][h] = true;
    }
    Stacks next;
    for (size_t c = 0; c < stacks.size(); ++c) {
        std::vector<int> kept;
        for (size_t h = 0; h < stacks[c].size(); ++h) {
            if (!gone[c][h]) {
                kept.push_back(stacks[c][h]);
            }
        }
        if (!kept.empty()) {
            next.push_back(kept);
        }
    }
    stacks = next;
    return int(group.size());
}

bool ReferenceHasMoves(const Stacks& stacks) {
    for (size_t c = 0; c < stacks.size(); ++c) {
        for (size_t h = 0; h < stacks[c].size(); ++h) {
            if (GroupOf(stacks, int(c), int(h)).size() >= 3) {
                return true;
            }
        }
    }
    return false;
}

// The cell a window point falls on, in reference terms: each cell is 25 pixels from x = 25 and y = 15;
// points less than a cell left of or above the board count for the first column or row.
bool ReferenceCellAt(float x, float y, int& column, int& height) {
    auto axis = [](float p, float start, int count, int& index) {
        if (p >= start) {
            index = int(std::floor((p - start) / 25.0f));
        } else {
            index = p > start - 25.0f ? 0 : -1;
        }
        return index >= 0 && index < count;
    };
    int row = 0;
    if (!axis(x, 25.0f, 16, column) || !axis(y, 15.0f, 18, row)) {
        return false;
    }
    height = 17 - row;
    return true;
}

void CopyToBoard(const Stacks& stacks, nsBoard& board) {
    boardtest::SetRows(board, {});
    for (size_t c = 0; c < stacks.size(); ++c) {
        for (size_t h = 0; h < stacks[c].size(); ++h) {
            board.At(int(c), 17 - int(h)).kind = stacks[c][h];
        }
    }
}

::testing::AssertionResult SameBoard(const Stacks& stacks, const nsBoard& board) {
    for (int c = 0; c < nsBoard::kColumns; ++c) {
        for (int h = 0; h < nsBoard::kRows; ++h) {
            const int expected = KindAt(stacks, c, h);
            const int actual = board.At(c, 17 - h).kind;
            if (expected != actual) {
                return ::testing::AssertionFailure() << "column " << c << " row " << 17 - h << ": kind "
                                                     << actual << ", expected " << expected;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

uint32_t TestSeed() {
    if (const char* fixed = std::getenv("VORPELUND_SEED")) {
        return uint32_t(std::strtoul(fixed, nullptr, 10));
    }
    return std::random_device()();
}

} // namespace

TEST(BoardProperty, RandomBoardsAndClicksFollowTheRules) {
    const uint32_t seed = TestSeed();
    std::printf("board property seed: %u (replay with VORPELUND_SEED=%u)\n", seed, seed);
    RecordProperty("seed", std::to_string(seed));
    std::mt19937 random(seed);
    auto uniform = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };

    const int kBoards = 400;
    for (int boardIndex = 0; boardIndex < kBoards; ++boardIndex) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed << ", board " << boardIndex);
        // Full boards like a new game, and partly played ones; some with only two kinds in use, which
        // makes big groups and long games.
        Stacks stacks;
        const bool full = uniform(0, 1) == 0;
        const int columns = full ? 16 : uniform(0, 16);
        const int topKind = uniform(1, 2);
        for (int c = 0; c < columns; ++c) {
            std::vector<int> stack(full ? 18 : uniform(1, 18));
            for (int& kind : stack) {
                kind = uniform(0, topKind);
            }
            stacks.push_back(stack);
        }
        nsBoard board;
        CopyToBoard(stacks, board);
        ASSERT_EQ(board.HasMoves(), ReferenceHasMoves(stacks));

        // The points travel as flying numbers, as in the game; on some boards the moves come so fast
        // that every number of the pool is in flight.
        nsScoreEffects flying;
        const float secondsPerMove = uniform(0, 2) == 0 ? 0.0f : 0.25f;
        gScore = 0;
        int64_t referenceScore = 0;
        for (int click = 0; click < 80 && ReferenceHasMoves(stacks); ++click) {
            // Mostly on a cell, sometimes anywhere around the board, off it included.
            float x = 0.0f;
            float y = 0.0f;
            if (!stacks.empty() && uniform(0, 3) != 0) {
                const int c = uniform(0, int(stacks.size()) - 1);
                const int h = uniform(0, int(stacks[c].size()) - 1);
                x = 25.0f + 25.0f * float(c) + float(uniform(0, 2490)) / 100.0f;
                y = 15.0f + 25.0f * float(17 - h) + float(uniform(0, 2490)) / 100.0f;
            } else {
                x = float(uniform(-6000, 46000)) / 100.0f;
                y = float(uniform(-4000, 50000)) / 100.0f;
            }
            int column = 0;
            int height = 0;
            const int expected =
                ReferenceCellAt(x, y, column, height) ? ReferenceClick(stacks, column, height) : 0;
            const int32_t removed = board.Click(x, y);
            ASSERT_EQ(removed, expected) << "click at " << x << ", " << y;
            ASSERT_TRUE(SameBoard(stacks, board)) << "after a click at " << x << ", " << y;
            ASSERT_EQ(board.HasMoves(), ReferenceHasMoves(stacks));
            if (removed > 0) {
                LaunchScore(flying, removed * removed, x, y);
            }
            referenceScore += int64_t(expected) * expected;
            UpdateFlyingScores(flying, secondsPerMove);
        }
        UpdateFlyingScores(flying, 1.5f);
        EXPECT_TRUE(flying.IsIdle());
        EXPECT_EQ(gScore, referenceScore) << "every move scores the square of its group";
    }
    gScore = 0;
}
