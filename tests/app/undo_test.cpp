// Undo and redo in the running game, in-process: what a move taken back leaves of the board, the score,
// the clock and the score screen; redo; the keys and the panel's button.
#include "game_run.h"

#include "game/game_state.h"
#include "game/menu_ingame.h"
#include "menu/menu_button.h"
#include "menu/menu_manager.h"
#include "pflib/headless/headless.h"
#include "render/text_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

int CellX(int column) {
    return 25 + 25 * column + 12;
}
int CellY(int row) {
    return 15 + 25 * row + 12;
}

// The panel's undo button, from the in-game screen's menu file.
constexpr int kUndoX = 464;
constexpr int kUndoY = 150;

void Tap(GameRun& run, int32_t key) {
    run.Event(TEvent::kKeyDown, 0, 0, key);
    run.Event(TEvent::kKeyUp, 0, 0, key);
}

// A key with the modifiers held around it.
void Chord(GameRun& run, std::initializer_list<int32_t> held, int32_t key) {
    for (int32_t modifier : held) {
        run.Event(TEvent::kKeyDown, 0, 0, modifier);
    }
    Tap(run, key);
    for (int32_t modifier : held) {
        run.Event(TEvent::kKeyUp, 0, 0, modifier);
    }
}

void Undo(GameRun& run) {
    Chord(run, {TEvent::kControlLeft}, 'Z');
}
void Redo(GameRun& run) {
    Chord(run, {TEvent::kControlLeft}, 'Y');
}

// The help closed over a board of one or two rows, the last one at the bottom.
void Start(GameRun& run, const char* upper, const char* lower = nullptr) {
    run.Do([upper, lower] {
        nsMenuManager::Get()->CloseMenu();
        if (lower) {
            SetBoard({upper, lower});
        } else {
            SetBoard({upper});
        }
    });
}

bool UndoDimmed() {
    const auto* button = dynamic_cast<const nsMenuButton*>(InGame()->FindControl("ID_UNDO", "simple_button"));
    return !button || button->dimmed;
}

// Two moves end this game: the a's (9 points), then the b's that fell onto the bottom row (9 more).
constexpr const char* kTwoMoveGame[] = {"bbb", "aaac"};

} // namespace

TEST(Undo, TakesBackTheLastMoveWhereverItsPointsAre) {
    struct Case {
        const char* name;
        int moves;
        // Frames between the last move and the undo: its number flies for 94 of them.
        int frames;
        const char* screen;
        int32_t scoreBefore;
    } cases[] = {
        {"while its number flies", 1, 10, "IDM_INGAME", 0},
        {"after its number landed", 1, 120, "IDM_INGAME", 9},
        {"the last move, its number in flight", 2, 10, "IDM_INGAME", 9},
        {"the last move, with the score screen open", 2, 120, "IDM_SCORE", 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun run;
        Start(run, kTwoMoveGame[0], kTwoMoveGame[1]);
        std::string before;
        for (int move = 0; move < c.moves; ++move) {
            run.Frames(100);
            run.Do([&] { before = BoardRows(); });
            run.Click(CellX(0), CellY(17));
        }
        run.Frames(c.frames);
        run.Do([&] {
            EXPECT_EQ(TopId(), c.screen);
            EXPECT_EQ(gScore, c.scoreBefore);
            EXPECT_FALSE(UndoDimmed());
        });
        Undo(run);
        double clock = 0.0;
        run.Do([&] {
            EXPECT_EQ(BoardRows(), before) << "the board as it was before the move";
            EXPECT_EQ(TopId(), "IDM_INGAME");
            EXPECT_FALSE(InGame()->gameOver) << "the game is under way again";
            EXPECT_TRUE(InGame()->view.motion.Rewinding());
            clock = gPlayTime;
        });
        run.Frames(120);
        run.Do([&] {
            // Whatever flew of earlier moves has landed; nothing of the move taken back is ever credited.
            EXPECT_EQ(gScore, 9 * (c.moves - 1));
            EXPECT_EQ(TextOf(InGame(), "IDT_SCORE"), std::to_string(9 * (c.moves - 1)));
            EXPECT_EQ(InGame()->scoreEffects.active, nullptr);
            EXPECT_GT(gPlayTime, clock + 1.0) << "the clock runs again";
            EXPECT_EQ(TopId(), "IDM_INGAME") << "no score screen comes back";
            EXPECT_EQ(UndoDimmed(), c.moves == 1);
        });
        run.Run();
    }
}

TEST(Undo, RedoMakesTheMoveAgainExactly) {
    GameRun run;
    Start(run, kTwoMoveGame[0], kTwoMoveGame[1]);
    std::string after;
    run.Frames(2);
    run.Click(CellX(1), CellY(17));
    run.Do([&] { after = BoardRows(); });
    run.Frames(10);
    Undo(run);
    run.Frames(10);
    Redo(run);
    run.Do([&] {
        EXPECT_EQ(BoardRows(), after);
        const nsFlyingScore* number = InGame()->scoreEffects.active;
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->next, nullptr) << "the number called back stays away";
        EXPECT_EQ(number->points, 9);
        EXPECT_EQ(number->xCurve.c0, float(CellX(1))) << "from where the move was made";
        EXPECT_EQ(number->yCurve.c0, float(CellY(17)));
    });
    run.Frames(120);
    run.Do([] { EXPECT_EQ(gScore, 9); });
    // Redo goes as far as the moves taken back, no further.
    Redo(run);
    run.Do([&] { EXPECT_EQ(BoardRows(), after); });
    run.Run();
}

TEST(Undo, GoesBackToTheFirstMoveAndRedoComesBackToTheLast) {
    GameRun run;
    Start(run, kTwoMoveGame[0], kTwoMoveGame[1]);
    std::string start;
    std::string end;
    run.Do([&] { start = BoardRows(); });
    run.Click(CellX(0), CellY(17));
    run.Frames(20);
    run.Click(CellX(0), CellY(17));
    run.Frames(120);
    run.Do([&] {
        end = BoardRows();
        ASSERT_EQ(TopId(), "IDM_SCORE");
    });
    Undo(run);
    Undo(run);
    Undo(run); // nothing left to take back
    run.Do([&] {
        EXPECT_EQ(BoardRows(), start);
        EXPECT_EQ(gScore, 0);
        EXPECT_TRUE(UndoDimmed());
    });
    Redo(run);
    Redo(run);
    run.Frames(120);
    run.Do([&] {
        EXPECT_EQ(BoardRows(), end);
        EXPECT_EQ(gScore, 18);
        EXPECT_EQ(TopId(), "IDM_SCORE") << "the game the redo ended shows its score";
    });
    run.Run();
}

TEST(Undo, ANewMoveLosesTheRedoAndANewGameLosesBoth) {
    GameRun run;
    // Two groups side by side: the a's and the b's.
    Start(run, "aaabbbc");
    run.Click(CellX(0), CellY(17));
    run.Frames(5);
    Undo(run);
    run.Click(CellX(4), CellY(17));
    std::string after;
    run.Do([&] { after = BoardRows(); });
    Redo(run);
    run.Do([&] { EXPECT_EQ(BoardRows(), after) << "nothing to redo after a new move"; });
    run.Do([] { InGame()->StartNewGame(); });
    run.Do([&] { after = BoardRows(); });
    Undo(run);
    run.Do([&] {
        EXPECT_EQ(BoardRows(), after) << "a new game has nothing to undo";
        EXPECT_TRUE(UndoDimmed());
    });
    run.Run();
}

TEST(Undo, TheKeysAndThePanelButtonAskForIt) {
    struct Case {
        const char* name;
        std::function<void(GameRun&)> ask;
        bool undoes;
    } cases[] = {
        {"Ctrl+Z", [](GameRun& run) { Undo(run); }, true},
        {"Backspace", [](GameRun& run) { Tap(run, TEvent::kBackspace); }, true},
        {"the panel's button", [](GameRun& run) { run.Click(kUndoX, kUndoY); }, true},
        {"Z alone", [](GameRun& run) { Tap(run, 'Z'); }, false},
        {"Ctrl+Alt+Z",
         [](GameRun& run) {
             Chord(run, {TEvent::kControlLeft, TEvent::kAltLeft}, 'Z');
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun run;
        Start(run, "aaabbbc");
        std::string start;
        run.Do([&] { start = BoardRows(); });
        run.Click(CellX(0), CellY(17));
        std::string after;
        run.Do([&] { after = BoardRows(); });
        c.ask(run);
        run.Do([&] { EXPECT_EQ(BoardRows(), c.undoes ? start : after); });
        run.Run();
    }
}

TEST(Undo, RedoKeysAndHeldKeys) {
    struct Case {
        const char* name;
        std::function<void(GameRun&)> ask;
        // How many of the three moves are made afterwards.
        int made;
    } cases[] = {
        {"Ctrl+Shift+Z redoes",
         [](GameRun& run) {
             Chord(run, {TEvent::kControlLeft, TEvent::kShiftLeft}, 'Z');
         },
         3},
        {"Ctrl+Y redoes", [](GameRun& run) { Redo(run); }, 3},
        {"a held Ctrl+Z takes back one move",
         [](GameRun& run) {
             run.Event(TEvent::kKeyDown, 0, 0, TEvent::kControlLeft);
             for (int i = 0; i < 4; ++i) {
                 run.Event(TEvent::kKeyDown, 0, 0, 'Z');
             }
             run.Event(TEvent::kKeyUp, 0, 0, 'Z');
             run.Event(TEvent::kKeyUp, 0, 0, TEvent::kControlLeft);
         },
         1},
        {"a held Backspace takes back one move",
         [](GameRun& run) {
             for (int i = 0; i < 4; ++i) {
                 run.Event(TEvent::kKeyDown, 0, 0, TEvent::kBackspace);
             }
             run.Event(TEvent::kKeyUp, 0, 0, TEvent::kBackspace);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun run;
        // Three moves: the a's, the b's, then the c's; the first undo below takes back the c's.
        Start(run, "aaabbbccc");
        std::string boards[3];
        run.Do([&] { boards[0] = BoardRows(); });
        run.Click(CellX(0), CellY(17));
        run.Do([&] { boards[1] = BoardRows(); });
        run.Click(CellX(0), CellY(17));
        run.Do([&] { boards[2] = BoardRows(); });
        run.Click(CellX(0), CellY(17));
        Undo(run);
        c.ask(run);
        run.Do([&] {
            if (c.made == 3) {
                EXPECT_TRUE(BoardRows().find_first_not_of(".\n") == std::string::npos)
                    << "the c's taken again";
            } else {
                EXPECT_EQ(BoardRows(), boards[c.made]);
            }
        });
        run.Run();
    }
}

// The panel's undo button waits dimmed while there is nothing to undo, and the keys pass it by then.
TEST(Undo, TheButtonIsDimmedAndPassedByWhileThereIsNothingToUndo) {
    GameRun run;
    Start(run, "aaabbbc");
    const auto firstTab = [](GameRun& r) {
        // The speaker beside the title comes first in reading order, then the buttons.
        Tap(r, TEvent::kTab);
        Tap(r, TEvent::kTab);
        r.Do([] {
            nsMenuWnd* top = nsMenuManager::Get()->GetTopMenu();
            EXPECT_EQ(top->hovered ? top->hovered->id.std() : "none", UndoDimmed() ? "ID_NEW" : "ID_UNDO");
        });
        // Back to the board.
        Tap(r, TEvent::kLeft);
    };
    run.Do([] { EXPECT_TRUE(UndoDimmed()); });
    firstTab(run);
    run.Click(CellX(0), CellY(17));
    run.Frames(1);
    run.Do([] { EXPECT_FALSE(UndoDimmed()); });
    firstTab(run);
    Undo(run);
    run.Frames(1);
    run.Do([] { EXPECT_TRUE(UndoDimmed()); });
    run.Run();
}

namespace {

// The middle of the flying numbers' white glyphs drawn in the last frame; false when none.
bool WhiteDigitsAt(TVec2& middle) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const headless::RenderRecord& record : headless::Records()) {
        if ((record.kind != headless::RenderRecord::kDraw &&
             record.kind != headless::RenderRecord::kDrawIndexed) ||
            record.texture != "fonts/default.png") {
            continue;
        }
        for (const TLitVert& v : record.vertices) {
            // White, faded or not: the panel's texts are tinted, the numbers pure grey to white.
            if (v.color.GetRed() > 0 && v.color.GetRed() == v.color.GetGreen() &&
                v.color.GetGreen() == v.color.GetBlue()) {
                x0 = std::min(x0, v.pos.x);
                y0 = std::min(y0, v.pos.y);
                x1 = std::max(x1, v.pos.x);
                y1 = std::max(y1, v.pos.y);
            }
        }
    }
    middle = {0.5f * (x0 + x1), 0.5f * (y0 + y1)};
    return x0 <= x1;
}

} // namespace

// The points of a move taken back fly from where they were seen back to where the group was, and go.
TEST(Undo, ThePointsFlyBackToTheGroup) {
    struct Case {
        const char* name;
        // Frames between the move and the undo: its number lands after 94.
        int frames;
        // Where the points start back from: the score's digits, or the number called back in flight.
        bool fromTheScore;
    } cases[] = {
        {"credited", 120, true},
        {"called back in flight", 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun run;
        Start(run, "aaabbbc");
        run.Click(CellX(1), CellY(17));
        run.Frames(c.frames);
        TVec2 number;
        run.Do([&] {
            if (const nsFlyingScore* flying = InGame()->scoreEffects.active) {
                number = flying->position;
            }
        });
        Undo(run);
        run.Do(headless::ClearRecords);
        run.Event(TEvent::kFrame);
        run.Do([&] {
            TVec2 seen;
            ASSERT_TRUE(WhiteDigitsAt(seen)) << "no number on its way back";
            // Credited points leave from just left of the score's digits, which end at its place.
            const nsStaticText* score = InGame()->FindText("IDT_SCORE");
            ASSERT_NE(score, nullptr);
            const float digits = MeasureText(score->font, "9").x * score->scale.x;
            const TVec2 from = c.fromTheScore ? TVec2{score->pos.x - digits - 12.0f, score->pos.y} : number;
            // Three frames of the undo's keys have passed: it has left towards the board, not yet far.
            EXPECT_LT(seen.x, from.x);
            EXPECT_GT(seen.x, from.x - 80.0f);
            EXPECT_NEAR(seen.y, from.y, 20.0f);
        });
        // It comes down to the group within its return time, and is gone after it.
        float nearest = 1e9f;
        const int back = int(nsScoreReturns::kReturnTime / 0.016f);
        for (int frame = 0; frame < back + 2; ++frame) {
            run.Do(headless::ClearRecords);
            run.Event(TEvent::kFrame);
            run.Do([&] {
                TVec2 seen;
                if (WhiteDigitsAt(seen)) {
                    nearest =
                        std::min(nearest, std::hypot(seen.x - float(CellX(1)), seen.y - float(CellY(17))));
                }
            });
        }
        run.Do([&] {
            TVec2 seen;
            EXPECT_FALSE(WhiteDigitsAt(seen)) << "the number stays after its way back";
            EXPECT_LT(nearest, 30.0f) << "the number never came down to the group";
            EXPECT_EQ(gScore, 0);
        });
        run.Run();
    }
}
