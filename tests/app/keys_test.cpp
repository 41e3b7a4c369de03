// The game from the keyboard, in-process: the board cursor's click, its hiding and its place, Tab on the
// in-game screen and the help, keys that must not end a game, and the shortcuts on each screen, an edit
// field's claim on the keys included.
#include "game_run.h"

#include "game/menu_ingame.h"
#include "menu/menu_control.h"
#include "menu/menu_manager.h"
#include "pflib/headless/headless.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void Tap(GameRun& run, int32_t key) {
    run.Event(TEvent::kKeyDown, 0, 0, key);
    run.Event(TEvent::kKeyUp, 0, 0, key);
}

void Control(GameRun& run, int32_t key) {
    run.Event(TEvent::kKeyDown, 0, 0, TEvent::kControlLeft);
    Tap(run, key);
    run.Event(TEvent::kKeyUp, 0, 0, TEvent::kControlLeft);
}

void CloseHelp(GameRun& run) {
    run.Do([] { nsMenuManager::Get()->CloseMenu(); });
}

std::string HoveredId() {
    nsMenuWnd* top = nsMenuManager::Get()->GetTopMenu();
    return top && top->hovered ? top->hovered->id.std() : "none";
}

int StackDepth() {
    return int(nsMenuManager::Get()->stack.size());
}

// The bottom row "aaab": the cursor starts on the bottom-left cell, in the group.
TEST(Keys, SpaceAtTheCursorIsAClickAtItsCellsMiddle) {
    for (int32_t key : {TEvent::kSpace, TEvent::kEnter}) {
        SCOPED_TRACE(key);
        GameRun run;
        CloseHelp(run);
        run.Do([] { SetBoard({"aaab"}); });
        Tap(run, TEvent::kRight); // shows the cursor where it is
        Tap(run, key);
        run.Do([] {
            const nsMenuInGame* screen = InGame();
            ASSERT_NE(screen->scoreEffects.active, nullptr) << "no move";
            EXPECT_EQ(screen->scoreEffects.active->points, 9);
            EXPECT_EQ(screen->scoreEffects.active->xCurve.c0, 37.5f) << "from the middle of cell 0";
            EXPECT_EQ(screen->scoreEffects.active->yCurve.c0, 452.5f) << "of row 17";
            EXPECT_EQ(BoardRows().substr(17 * 17), "b...............\n");
            // The cell left under the cursor is the one that moved in from the right.
            EXPECT_EQ(screen->view.cursor.column, 0);
            EXPECT_EQ(screen->view.cursor.row, 17);
        });
        run.Run();
    }
}

TEST(Keys, AHeldSpaceMakesOneMove) {
    GameRun run;
    CloseHelp(run);
    run.Do([] { SetBoard({"aaa", "bbbcc"}); });
    Tap(run, TEvent::kUp); // shown on (0, 17), a "b"
    run.Event(TEvent::kKeyDown, 0, 0, TEvent::kSpace);
    run.Event(TEvent::kKeyDown, 0, 0, TEvent::kSpace);
    run.Event(TEvent::kKeyDown, 0, 0, TEvent::kSpace);
    run.Event(TEvent::kKeyUp, 0, 0, TEvent::kSpace);
    run.Do([] {
        EXPECT_EQ(BoardRows().substr(16 * 17), "................\naaacc...........\n")
            << "the b row went; the a row that fell under the cursor stays";
    });
    run.Run();
}

TEST(Keys, TheMouseHidesTheCursorAndAnArrowBringsItBackInPlace) {
    GameRun run;
    CloseHelp(run);
    Tap(run, TEvent::kRight);
    Tap(run, TEvent::kRight);
    Tap(run, TEvent::kUp);
    run.Do([] {
        EXPECT_TRUE(InGame()->view.cursor.shown);
        EXPECT_EQ(InGame()->view.cursor.column, 1);
        EXPECT_EQ(InGame()->view.cursor.row, 16);
    });
    run.Event(TEvent::kMouseMove, 300, 200);
    run.Do([] { EXPECT_FALSE(InGame()->view.cursor.shown); });
    // Space with the cursor hidden removes nothing.
    Tap(run, TEvent::kSpace);
    Tap(run, TEvent::kDown);
    run.Do([] {
        EXPECT_EQ(InGame()->scoreEffects.active, nullptr);
        EXPECT_TRUE(InGame()->view.cursor.shown);
        EXPECT_EQ(InGame()->view.cursor.column, 1);
        EXPECT_EQ(InGame()->view.cursor.row, 16);
    });
    run.Run();
}

// Tab takes the keys from the board to the panel's controls, and an arrow takes them back.
TEST(Keys, TabOnTheInGameScreenGoesToTheButtonsAndArrowsBackToTheBoard) {
    GameRun run;
    CloseHelp(run);
    Tap(run, TEvent::kLeft);
    Tap(run, TEvent::kTab);
    run.Do([] {
        EXPECT_FALSE(InGame()->view.cursor.shown);
        EXPECT_EQ(HoveredId(), "ID_SOUND") << "the speaker beside the title comes first";
    });
    Tap(run, TEvent::kTab);
    run.Do([] { EXPECT_EQ(HoveredId(), "ID_NEW") << "then the panel's top button"; });
    Tap(run, TEvent::kTab);
    run.Do([] { EXPECT_EQ(HoveredId(), "ID_MORE_GAMES"); });
    Tap(run, TEvent::kUp);
    run.Do([] {
        EXPECT_TRUE(InGame()->view.cursor.shown);
        EXPECT_EQ(HoveredId(), "none");
    });
    Tap(run, TEvent::kTab);
    Tap(run, TEvent::kTab);
    Tap(run, TEvent::kEnter);
    run.Do([] {
        EXPECT_EQ(TopId(), "IDM_HELP") << "New game, and its help";
        EXPECT_EQ(StackDepth(), 2);
    });
    run.Run();
}

// A game under way: the bottom row of c went, its number flies, the a and b rows are left to play.
void MakeAMove(GameRun& run) {
    CloseHelp(run);
    run.Do([] { SetBoard({"aaa", "bbb", "ccc"}); });
    Tap(run, TEvent::kDown);
    Tap(run, TEvent::kSpace);
    run.Do([] { ASSERT_NE(InGame()->scoreEffects.active, nullptr) << "no move"; });
}

// Leaves the keys on the control: from the board by Shift+Tab, and on with Shift+Tab as far as needed.
void ShiftTabTo(GameRun& run, const char* controlId) {
    run.Event(TEvent::kKeyDown, 0, 0, TEvent::kShiftLeft);
    Tap(run, TEvent::kTab);
    run.Event(TEvent::kKeyUp, 0, 0, TEvent::kShiftLeft);
    run.Do([controlId] {
        nsMenuWnd* top = nsMenuManager::Get()->GetTopMenu();
        for (size_t i = 0; i < top->focusOrder.size() && HoveredId() != controlId; ++i) {
            top->MoveFocus(-1);
        }
        ASSERT_EQ(HoveredId(), controlId);
    });
}

// Space clears groups; on New game or Exit it must not end a game under way. Enter still does.
TEST(Keys, APlayKeyNeverThrowsAGameAway) {
    struct Case {
        const char* name;
        bool move;      // a move made first
        bool byPointer; // the pointer rests on the button instead of the keys
        const char* controlId;
        int32_t key;
        bool ended; // the game was ended or discarded
    } cases[] = {
        {"Shift+Tab to Exit, Space", true, false, "ID_EXIT", TEvent::kSpace, false},
        {"Shift+Tab to New game, Space", true, false, "ID_NEW", TEvent::kSpace, false},
        {"the pointer on Exit, Space", true, true, "ID_EXIT", TEvent::kSpace, false},
        {"Shift+Tab to Exit, Enter", true, false, "ID_EXIT", TEvent::kEnter, true},
        {"Shift+Tab to New game, Enter", true, false, "ID_NEW", TEvent::kEnter, true},
        {"before any move, New game by Space", false, false, "ID_NEW", TEvent::kSpace, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun run;
        if (c.move) {
            MakeAMove(run);
        } else {
            CloseHelp(run);
            run.Do([] { SetBoard({"aaa", "bbb", "ccc"}); });
        }
        if (c.byPointer) {
            // The Exit button's middle.
            run.Event(TEvent::kMouseMove, 532, 315);
            run.Event(TEvent::kMouseMove, 533, 315);
            run.Do([&] { ASSERT_EQ(HoveredId(), c.controlId); });
        } else {
            ShiftTabTo(run, c.controlId);
        }
        std::string board;
        run.Do([&] { board = BoardRows(); });
        Tap(run, c.key);
        run.Do([&] {
            const bool exited = headless::ExitRequests() > 0;
            const bool discarded = BoardRows() != board;
            EXPECT_EQ(exited || discarded, c.ended);
            if (!c.ended) {
                EXPECT_NE(InGame()->scoreEffects.active, nullptr) << "the number still flies";
                EXPECT_EQ(TopId(), "IDM_INGAME");
            }
        });
        run.Run();
    }
}

// Mid-game Ctrl+N asks first: the keys go to New game, where a second Ctrl+N or Enter starts anew.
TEST(Keys, CtrlNMidGamePutsTheKeysOnNewGameFirst) {
    for (bool byEnter : {false, true}) {
        SCOPED_TRACE(byEnter ? "then Enter" : "then Ctrl+N again");
        GameRun run;
        MakeAMove(run);
        Tap(run, TEvent::kF1);
        Control(run, 'N');
        run.Do([] {
            EXPECT_EQ(TopId(), "IDM_INGAME") << "the help over the game was closed";
            EXPECT_EQ(HoveredId(), "ID_NEW");
            EXPECT_TRUE(InGame()->keyFocus);
            EXPECT_NE(InGame()->scoreEffects.active, nullptr) << "the number still flies";
        });
        if (byEnter) {
            Tap(run, TEvent::kEnter);
        } else {
            Control(run, 'N');
        }
        run.Do([] {
            EXPECT_EQ(TopId(), "IDM_HELP") << "New game, and its help";
            EXPECT_EQ(InGame()->scoreEffects.active, nullptr);
            EXPECT_EQ(BoardRows().find('.'), std::string::npos) << "a full new board";
        });
        run.Run();
    }
}

// At start, and again when the help comes back after it was closed from its cross by the keys.
TEST(Keys, TheHelpsFirstTabGoesToPlay) {
    GameRun run;
    Tap(run, TEvent::kTab);
    run.Do([] {
        EXPECT_EQ(TopId(), "IDM_HELP");
        EXPECT_EQ(HoveredId(), "ID_HELP_PLAY");
    });
    Tap(run, TEvent::kTab);
    run.Do([] { EXPECT_EQ(HoveredId(), "ID_HELP_CLOSE"); });
    Tap(run, TEvent::kEnter);
    run.Do([] { EXPECT_EQ(TopId(), "IDM_INGAME"); });
    Tap(run, TEvent::kF1);
    Tap(run, TEvent::kTab);
    run.Do([] {
        EXPECT_EQ(TopId(), "IDM_HELP");
        EXPECT_EQ(HoveredId(), "ID_HELP_PLAY");
    });
    run.Run();
}

TEST(Keys, F1OpensTheHelpOnce) {
    GameRun run;
    Tap(run, TEvent::kF1);
    run.Do([] { EXPECT_EQ(StackDepth(), 2) << "the help is on top already"; });
    CloseHelp(run);
    Tap(run, TEvent::kF1);
    Tap(run, TEvent::kF1);
    run.Do([] {
        EXPECT_EQ(TopId(), "IDM_HELP");
        EXPECT_EQ(StackDepth(), 2);
    });
    Tap(run, TEvent::kEscape);
    run.Do([] { EXPECT_EQ(TopId(), "IDM_INGAME"); });
    run.Run();
}

// The score screen on top: Escape is its "Close", not its link; Ctrl+N closes it and starts anew.
TEST(Keys, OnTheScoreScreen) {
    for (bool newGame : {false, true}) {
        SCOPED_TRACE(newGame ? "Ctrl+N" : "Escape");
        GameRun run;
        CloseHelp(run);
        run.Do([] { SetBoard({"aaa"}); });
        Tap(run, TEvent::kDown);
        Tap(run, TEvent::kSpace);
        run.Frames(120);
        run.Do([] { ASSERT_EQ(TopId(), "IDM_SCORE"); });
        if (newGame) {
            Control(run, 'N');
            run.Do([] {
                EXPECT_EQ(TopId(), "IDM_HELP");
                EXPECT_EQ(StackDepth(), 2) << "the score screen was closed";
                EXPECT_FALSE(InGame()->gameOver);
            });
        } else {
            Tap(run, TEvent::kEscape);
            run.Do([] {
                EXPECT_EQ(TopId(), "IDM_INGAME");
                EXPECT_TRUE(headless::OpenedUrls().empty());
            });
        }
        run.Run();
    }
}

// The game ends at the request: nothing queued after it runs.
TEST(Keys, CtrlQQuits) {
    GameRun run;
    bool after = false;
    Control(run, 'Q');
    run.Frames(2);
    run.Do([&] { after = true; });
    run.Run();
    EXPECT_EQ(headless::ExitRequests(), 1);
    EXPECT_FALSE(after);
}

// A window with an edit field, focused with Tab, on top of the game.
TEST(Keys, AFocusedEditFieldKeepsEveryKeyButCtrlQ) {
    GameRun run;
    run.Do([] {
        TempFolder root;
        root.Write("scripts/edit.txt", R"($simple_edit { $id "ID_NAME" $style "default" $pos 100 100 })");
        nsMenuManager* menus = nsMenuManager::Get();
        ASSERT_TRUE(menus->LoadMenu("scripts/edit.txt", new nsMenuWnd("IDM_NAME")));
        menus->OpenMenu("IDM_NAME");
    });
    Tap(run, TEvent::kTab);
    Tap(run, TEvent::kF1);
    Control(run, 'N');
    bool checked = false;
    run.Do([&] {
        EXPECT_EQ(TopId(), "IDM_NAME");
        EXPECT_EQ(StackDepth(), 3);
        EXPECT_EQ(headless::ExitRequests(), 0);
        checked = true;
    });
    Control(run, 'Q');
    run.Run();
    EXPECT_TRUE(checked);
    EXPECT_EQ(headless::ExitRequests(), 1);
}

} // namespace
