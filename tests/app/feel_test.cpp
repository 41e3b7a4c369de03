// The board's feel in the running game: motion that never touches the rules, clicks during the motion,
// the lit group after a move, refused clicks, and numbers that land beside the score, never on it.
#include "game_run.h"

#include "game/game_state.h"
#include "game/menu_ingame.h"
#include "menu/menu_manager.h"
#include "particles/rand_float.h"
#include "pflib/headless/headless.h"
#include "tests/support/headless_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using headless::RenderRecord;

namespace {

int CellX(int column) {
    return 25 + 25 * column + 12;
}
int CellY(int row) {
    return 15 + 25 * row + 12;
}

using headlesstest::PlayCount;

int LitDraws() {
    int lit = 0;
    for (const RenderRecord& record : headless::Records()) {
        lit += record.kind == RenderRecord::kDraw && record.texture == "textures/cells.png" &&
               record.blendMode == TRenderer::kBlendAdd;
    }
    return lit;
}

// A board without any group: kinds a and b alternate like a chessboard, with a column of three c at
// (column, row) and the two cells below it.
void SetChessboardWithGroupAt(int column, int row) {
    nsBoard& board = InGame()->board;
    for (int r = 0; r < nsBoard::kRows; ++r) {
        for (int c = 0; c < nsBoard::kColumns; ++c) {
            board.At(c, r).kind = (r + c) % 2;
        }
    }
    for (int r = row; r < row + 3; ++r) {
        board.At(column, r).kind = 2;
    }
}

struct Box {
    float x0, y0, x1, y1;
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// The boxes of the glyph quads drawn with a font texture, where keep says so.
template <class Keep> std::vector<Box> GlyphBoxes(const char* texture, Keep keep) {
    std::vector<Box> boxes;
    for (const RenderRecord& record : headless::Records()) {
        if (record.kind != RenderRecord::kDrawIndexed && record.kind != RenderRecord::kDraw) {
            continue;
        }
        if (record.texture != texture) {
            continue;
        }
        for (size_t v = 0; v + 3 < record.vertices.size(); v += 4) {
            const TLitVert& corner = record.vertices[v];
            Box box = {corner.pos.x, corner.pos.y, corner.pos.x, corner.pos.y};
            for (size_t k = v; k < v + 4; ++k) {
                box.x0 = std::min(box.x0, record.vertices[k].pos.x);
                box.y0 = std::min(box.y0, record.vertices[k].pos.y);
                box.x1 = std::max(box.x1, record.vertices[k].pos.x);
                box.y1 = std::max(box.y1, record.vertices[k].pos.y);
            }
            if (keep(corner, box)) {
                boxes.push_back(box);
            }
        }
    }
    return boxes;
}

} // namespace

TEST(Feel, TheMotionNeverChangesTheRulesBoardOrTheScore) {
    // The same clicks on a bare board, without any presentation: after every frame of the game the
    // in-game board must be that one, and the score must grow only as the landings say.
    GameRun run;
    nsBoard bare;
    bare.feedback = nullptr;
    bare.cellViews.resize(3);
    run.Do([&] {
        nsMenuManager::Get()->CloseMenu();
        // Column 1 stands empty: the first move closes it up, the third empties column 0.
        SetBoard({"a..", "a..", "a..", "b..", "b..", "b..", "a.c", "a.c", "a.c"});
        for (int r = 0; r < nsBoard::kRows; ++r) {
            for (int c = 0; c < nsBoard::kColumns; ++c) {
                bare.At(c, r).kind = InGame()->board.At(c, r).kind;
            }
        }
    });
    // Quick clicks, each while the cells of the last are still on their way.
    const int clicks[][2] = {{0, 17}, {0, 17}, {0, 17}, {0, 17}};
    std::vector<int32_t> scores;
    int32_t worth = 0;
    for (const auto& cell : clicks) {
        run.Do([&bare, &worth, cell] {
            const int32_t removed = bare.Click(float(CellX(cell[0])), float(CellY(cell[1])));
            EXPECT_GT(removed, 0);
            worth += removed * removed;
        });
        run.Click(CellX(cell[0]), CellY(cell[1]));
        for (int frame = 0; frame < 3; ++frame) {
            run.Event(TEvent::kFrame);
            run.Do([&] {
                EXPECT_EQ(BoardRows(), [&] {
                    std::string out;
                    for (int r = 0; r < nsBoard::kRows; ++r) {
                        for (int c = 0; c < nsBoard::kColumns; ++c) {
                            out += bare.At(c, r).IsEmpty() ? '.' : char('a' + bare.At(c, r).kind);
                        }
                        out += '\n';
                    }
                    return out;
                }());
                scores.push_back(gScore);
            });
        }
    }
    run.Frames(120);
    run.Do([&] { scores.push_back(gScore); });
    run.Run();
    // Nothing lands within the quick clicks; then all of it.
    ASSERT_EQ(scores.size(), 3u * 4u + 1u);
    for (size_t i = 0; i + 1 < scores.size(); ++i) {
        EXPECT_EQ(scores[i], 0) << "frame " << i;
    }
    EXPECT_EQ(scores.back(), worth);
    EXPECT_EQ(worth, 4 * 9);
}

TEST(Feel, AClickDuringTheFallTakesTheGroupTheRulesBoardHasUnderThePointer) {
    GameRun run;
    run.Do([] {
        nsMenuManager::Get()->CloseMenu();
        SetBoard({"c", "b", "b", "b", "a", "a", "a"});
    });
    run.Click(CellX(0), CellY(17));
    run.Event(TEvent::kFrame);
    run.Do([] {
        ASSERT_TRUE(InGame()->view.motion.Moving());
        // Where the pointer is, the b cells are not yet seen: they are still falling from above.
        EXPECT_LT(InGame()->view.motion.DrawnAt(0, 17).y, float(15 + 25 * 17));
    });
    run.Click(CellX(0), CellY(17));
    run.Do([] {
        EXPECT_EQ(BoardRows().substr(17 * 17), "c...............\n");
        EXPECT_EQ(BoardRows().find_first_not_of(".\n"), size_t(17 * 17));
    });
    run.Frames(120);
    run.Do([] { EXPECT_EQ(gScore, 18); });
    run.Run();
}

TEST(Feel, AfterAMoveTheLitGroupIsTheOneNowUnderThePointer) {
    GameRun run;
    run.Do([] {
        nsMenuManager::Get()->CloseMenu();
        // After the a's go, three c's come down under the resting pointer.
        SetBoard({"c", "c", "c", "a", "a", "a"});
    });
    run.Click(CellX(0), CellY(17));
    run.Do([] {
        EXPECT_EQ(InGame()->view.hover.Worth(), 9);
        EXPECT_TRUE(InGame()->view.hover.Highlights(0, 17));
        EXPECT_TRUE(InGame()->view.hover.Highlights(0, 15));
        EXPECT_FALSE(InGame()->view.hover.Highlights(0, 14));
    });
    run.Do(headless::ClearRecords);
    run.Event(TEvent::kFrame);
    run.Do([] { EXPECT_EQ(LitDraws(), 3) << "the three c's, lit where they are seen"; });
    run.Run();
}

// The keys' cursor and the pointer never light two places at once: while the cursor shows, its group is
// lit and the group under the resting pointer is not; the next move of the pointer lights that again.
TEST(Feel, WhileTheBoardCursorShowsItsGroupIsLitAndNotThePointers) {
    GameRun run;
    run.Do([] {
        nsMenuManager::Get()->CloseMenu();
        // Three b's on row 16 under the pointer; the cursor comes up on the three a's of row 17.
        SetBoard({"bbb", "aaab"});
    });
    // Each lit draw's top edge tells its row: row 17 starts at y 440, row 16 at 415.
    const auto litRows = [] {
        std::vector<int> rows;
        for (const RenderRecord& record : headless::Records()) {
            if (record.kind == RenderRecord::kDraw && record.texture == "textures/cells.png" &&
                record.blendMode == TRenderer::kBlendAdd && !record.vertices.empty()) {
                rows.push_back(int((record.vertices[0].pos.y + 2.0f - nsBoard::kTop) / nsBoard::kCellSize));
            }
        }
        return rows;
    };
    run.Event(TEvent::kMouseMove, CellX(1), CellY(16));
    run.Do(headless::ClearRecords);
    run.Event(TEvent::kFrame);
    run.Do([&] { EXPECT_EQ(litRows(), std::vector<int>({16, 16, 16})); });
    run.Event(TEvent::kKeyDown, 0, 0, TEvent::kRight);
    run.Event(TEvent::kKeyUp, 0, 0, TEvent::kRight);
    run.Do(headless::ClearRecords);
    run.Event(TEvent::kFrame);
    run.Do([&] {
        EXPECT_TRUE(InGame()->view.cursor.shown);
        EXPECT_EQ(litRows(), std::vector<int>({17, 17, 17})) << "the cursor's a's, not the pointer's b's";
        EXPECT_EQ(InGame()->view.cursorHover.Worth(), 9);
    });
    // The cursor steps up onto the b's: their group is lit, searched once for the new cell.
    run.Event(TEvent::kKeyDown, 0, 0, TEvent::kUp);
    run.Event(TEvent::kKeyUp, 0, 0, TEvent::kUp);
    run.Do(headless::ClearRecords);
    run.Event(TEvent::kFrame);
    run.Do([&] { EXPECT_EQ(litRows(), std::vector<int>({16, 16, 16})); });
    run.Event(TEvent::kMouseMove, CellX(1) + 1, CellY(17));
    run.Do(headless::ClearRecords);
    run.Event(TEvent::kFrame);
    run.Do([&] {
        EXPECT_FALSE(InGame()->view.cursor.shown);
        EXPECT_EQ(litRows(), std::vector<int>({17, 17, 17})) << "the pointer leads again";
    });
    run.Run();
}

TEST(Feel, ARefusedClickIsSeenAndHeardButChangesNothing) {
    struct Case {
        const char* name;
        int column, row;
        int ticks;
    } cases[] = {
        {"a pair", 0, 17, 1},         {"a single cell", 2, 17, 1}, {"an empty cell", 5, 17, 0},
        {"off the board", 20, 17, 0}, {"a group", 3, 17, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun run;
        std::string before;
        run.Do([&] {
            nsMenuManager::Get()->CloseMenu();
            SetBoard({"aabccc"});
            before = BoardRows();
            headless::ClearSounds();
        });
        run.Click(CellX(c.column), CellY(c.row));
        run.Event(TEvent::kFrame);
        run.Do([&] {
            EXPECT_EQ(PlayCount("sounds/refuse.ogg"), c.ticks);
            EXPECT_EQ(InGame()->view.motion.Shaking(), c.ticks > 0);
            if (c.ticks > 0) {
                EXPECT_EQ(BoardRows(), before);
                EXPECT_EQ(PlayCount("sounds/blast.ogg"), 0);
            }
        });
        run.Run();
    }
}

TEST(Feel, FlyingNumbersNeverSitOnTheScoreDigits) {
    // Launches from every part of the board. While a number comes in to land (its last half second) and
    // while it lands, none of its glyphs may touch a glyph of the score (the whole flight is looked at
    // in panel_layout_test.cpp).
    // The side speeds come from the game's shared generator: draws skipped before the launch give each
    // number other ones, from arriving straight from below to coming in fast from the right.
    struct Launch {
        int column, row, skip;
    };
    std::vector<Launch> launches;
    for (const auto& cell : {std::pair{0, 15}, {15, 15}, {7, 8}, {0, 0}, {15, 0}, {10, 3}, {4, 12}}) {
        for (int skip : {0, 1, 2, 3, 5, 8}) {
            launches.push_back({cell.first, cell.second, skip});
        }
    }
    for (const Launch& launch : launches) {
        SCOPED_TRACE(::testing::Message() << "from cell " << launch.column << ", " << launch.row << ", "
                                          << launch.skip << " draws skipped");
        GameRun run;
        run.Do([&] {
            nsMenuManager::Get()->CloseMenu();
            SetChessboardWithGroupAt(launch.column, launch.row);
            gScore = 7740;
            for (int i = 0; i < launch.skip; ++i) {
                GameRand();
            }
        });
        run.Frames(2);
        run.Click(CellX(launch.column), CellY(launch.row));
        int checked = 0;
        for (int frame = 0; frame < 110; ++frame) {
            run.Do(headless::ClearRecords);
            run.Event(TEvent::kFrame);
            run.Do([&] {
                const nsFlyingScore* number = InGame()->scoreEffects.active;
                if (!number || number->elapsed < 1.0f) {
                    return;
                }
                // The score: the title font's glyphs on the score plate at the panel's foot. The number:
                // white default glyphs.
                const std::vector<Box> score = GlyphBoxes(
                    "fonts/title.png", [](const TLitVert&, const Box& box) { return box.y0 > 330.0f; });
                const std::vector<Box> digits = GlyphBoxes("fonts/default.png", [](const TLitVert& v,
                                                                                   const Box&) {
                    return v.color.GetRed() == 255 && v.color.GetGreen() == 255 && v.color.GetBlue() == 255;
                });
                ASSERT_EQ(score.size(), 4u) << "7740";
                ASSERT_EQ(digits.size(), 1u) << "9";
                ++checked;
                for (const Box& s : score) {
                    EXPECT_FALSE(digits[0].Overlaps(s))
                        << "at " << number->elapsed << " s the number at (" << digits[0].x0 << ", "
                        << digits[0].y0 << ")-(" << digits[0].x1 << ", " << digits[0].y1
                        << ") covers a score digit at (" << s.x0 << ", " << s.y0 << ")-(" << s.x1 << ", "
                        << s.y1 << ")";
                }
            });
        }
        run.Do([] { EXPECT_EQ(gScore, 7749); });
        run.Run();
        // 1.5 s of 16 ms frames, the last half of a second of them looked at.
        EXPECT_GE(checked, 30);
    }
}
