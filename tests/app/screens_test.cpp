// The game screens as a player meets them: the help at start, moves, the end, new games, the links.
#include "game_run.h"

#include "game/game_state.h"
#include "game/menu_help.h"
#include "game/menu_ingame.h"
#include "menu/menu_button.h"
#include "menu/menu_check.h"
#include "menu/menu_manager.h"
#include "pflib/headless/headless.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Window points of the menu files' controls.
constexpr int kPlayX = 374 + 56, kPlayY = 336 + 16; // the help's "Play"
constexpr int kBoxX = 156 + 10, kBoxY = 342 + 10;   // the help's "Don't show again"
constexpr int kNewX = 453 + 80, kNewY = 298 + 17;   // "New game"
// A click here leaves the in-game screen on top again, which the test of clicks after the end
// relies on.
constexpr int kScoreCloseX = 378 + 56, kScoreCloseY = 336 + 16;

// The point inside cell (column, row).
int CellX(int column) {
    // Cells are 25 pixels wide and the 12 lands near the middle: column 1 gives 25 + 25 + 12 = 62.
    return 25 + 25 * column + 12;
}
int CellY(int row) {
    // Rows count downwards, so the bottom row, 17, gives 15 + 425 + 12 = 452.
    return 15 + 25 * row + 12;
}

// The window has to exist, as the result of FindWindow is used unchecked.
nsMenuControl* Control(const char* window, const char* id) {
    return FindWindow(window)->FindControl(id, "");
}

TEST(Screens, TheHelpLiesOnTopAtStartAndTheClockStandsUntilItCloses) {
    // Steps are queued on the run and play in Run(), so a local that a step captures by reference
    // must outlive that call and is read only after it.
    GameRun run;
    // Six seconds of frames, in which a clock that ran under the help would show.
    run.Frames(60, 100);
    run.Do([] {
        EXPECT_EQ(TopId(), "IDM_HELP");
        EXPECT_EQ(gPlayTime, 0.0f);
        EXPECT_EQ(TextOf(InGame(), "IDT_TIME"), "0:00:00");
        EXPECT_EQ(TextOf(InGame(), "IDT_SCORE"), "0");
    });
    run.Click(kPlayX, kPlayY);
    run.Frames(30, 100);
    run.Do([] {
        EXPECT_EQ(TopId(), "IDM_INGAME");
        // Thirty frames of 100 ms make 3 s. All times within the slack, 2.75 to 3.25, still round
        // to 0:00:03.
        EXPECT_NEAR(gPlayTime, 3.0f, 0.25f);
        EXPECT_EQ(TextOf(InGame(), "IDT_TIME"), "0:00:03");
    });
    run.Run();
}

TEST(Screens, TheScoreScreenOpensWhenTheLastNumberLandsWithTheWholeScore) {
    GameRun run;
    run.Do([] {
        nsMenuManager::Get()->CloseMenu();
        SetBoard({"aaa"}); // one group, nothing else
    });
    run.Click(CellX(1), CellY(17));
    int flyingFrames = 0;
    bool opened = false;
    // The number flies for about 94 frames, so 120 are enough to see it land.
    for (int frame = 0; frame < 120; ++frame) {
        run.Event(TEvent::kFrame);
        // Checked after each frame: while the number flies the game is already over but nothing is
        // credited. The first idle frame must show both the score and its screen, and later frames
        // are skipped.
        run.Do([&] {
            if (opened) {
                return;
            }
            if (!InGame()->scoreEffects.IsIdle()) {
                ++flyingFrames;
                EXPECT_EQ(TopId(), "IDM_INGAME");
                EXPECT_EQ(gScore, 0) << "credited before the number landed";
                EXPECT_TRUE(InGame()->gameOver);
                return;
            }
            opened = true;
            EXPECT_EQ(TopId(), "IDM_SCORE");
            EXPECT_EQ(gScore, 9);
            EXPECT_EQ(TextOf(FindWindow("IDM_SCORE"), "IDT_SCORE"), "9");
            EXPECT_EQ(TextOf(FindWindow("IDM_SCORE"), "IDT_TIME"), TextOf(InGame(), "IDT_TIME"));
        });
    }
    run.Run();
    // If the number never landed, the checks of the score screen would have been skipped.
    EXPECT_TRUE(opened);
    // 1.5 s of 16 ms frames, counting the frames after the click's own.
    EXPECT_NEAR(flyingFrames * 0.016f, 1.5f, 0.05f);
}

TEST(Screens, ClicksAfterTheEndChangeNothingEvenWithTheScoreScreenClosed) {
    GameRun run;
    run.Do([] {
        nsMenuManager::Get()->CloseMenu();
        SetBoard({"bbb"});
    });
    run.Click(CellX(0), CellY(17));
    // Longer than the flight of the number, so the score screen is open by the next step.
    run.Frames(120);
    std::string before;
    double timeAtEnd = 0.0;
    run.Do([&] {
        EXPECT_EQ(TopId(), "IDM_SCORE");
        timeAtEnd = gPlayTime;
    });
    run.Click(kScoreCloseX, kScoreCloseY);
    run.Do([&] {
        EXPECT_EQ(TopId(), "IDM_INGAME");
        // Both rows are groups that a running game would take on a click, so unchanged rows show
        // that the ended game ignores it.
        SetBoard({"ccc", "aaa"});
        before = BoardRows();
    });
    run.Click(CellX(0), CellY(17));
    run.Frames(100);
    run.Do([&] {
        EXPECT_EQ(BoardRows(), before);
        EXPECT_EQ(gScore, 9);
        EXPECT_EQ(gPlayTime, timeAtEnd) << "the clock stops for good at the last move";
        EXPECT_EQ(TopId(), "IDM_INGAME");
    });
    run.Run();
}

TEST(Screens, NewGameDropsTheNumbersInFlightAndRefillsTheBoard) {
    GameRun run;
    run.Do([] {
        nsMenuManager::Get()->CloseMenu();
        // Taking the a's leaves two more groups, so the game goes on, and ten frames later their
        // number is still in flight.
        SetBoard({"aaabbbccc"});
    });
    run.Click(CellX(0), CellY(17));
    run.Frames(10);
    run.Do([] {
        EXPECT_FALSE(InGame()->scoreEffects.IsIdle());
        EXPECT_FALSE(InGame()->gameOver);
    });
    run.Click(kNewX, kNewY);
    run.Do([] {
        EXPECT_TRUE(InGame()->scoreEffects.IsIdle());
        EXPECT_EQ(gScore, 0);
        // BoardRows writes an empty cell as a dot.
        EXPECT_EQ(BoardRows().find('.'), std::string::npos) << "a new game fills every cell";
        EXPECT_EQ(TopId(), "IDM_HELP");
    });
    // Outlasts a whole flight, so a number that survived the new game would have been credited by
    // then.
    run.Frames(120);
    run.Do([] {
        EXPECT_EQ(gScore, 0) << "a dropped number never lands";
        EXPECT_EQ(TextOf(InGame(), "IDT_SCORE"), "0");
    });
    run.Run();
}

TEST(Screens, DontShowAgainKeepsTheHelpAwayUntilUnticked) {
    GameRun run;
    run.Click(kBoxX, kBoxY); // tick
    run.Do([] {
        // The flag is the reverse of the box and turns with the tick itself, before the help is
        // closed.
        EXPECT_FALSE(gShowHelpOnNewGame);
        EXPECT_TRUE(static_cast<nsMenuCheck*>(Control("IDM_HELP", "ID_DONTSHOW"))->checked);
    });
    run.Click(kPlayX, kPlayY);
    run.Click(kNewX, kNewY);
    run.Do([] {
        EXPECT_EQ(TopId(), "IDM_INGAME");
        // New games no longer bring the help, so it is opened by hand to reach the box, which has
        // kept its tick.
        nsMenuManager::Get()->OpenMenu("IDM_HELP");
    });
    run.Click(kBoxX, kBoxY); // untick
    run.Do([] { EXPECT_TRUE(gShowHelpOnNewGame); });
    run.Click(kPlayX, kPlayY);
    run.Click(kNewX, kNewY);
    run.Do([] { EXPECT_EQ(TopId(), "IDM_HELP"); });
    run.Run();
}

TEST(Screens, EveryStartShowsTheHelpWhateverTheBoxWas) {
    GameRun run;
    // Set directly, not in a step, so the flag is already off before the run begins.
    gShowHelpOnNewGame = false;
    run.Do([] { EXPECT_EQ(TopId(), "IDM_HELP"); });
    run.Run();
}

TEST(Screens, OnlyButtonClicksWithTheExactIdAct) {
    GameRun run;
    run.Do([] {
        nsMenuManager::Get()->CloseMenu();
        // Most cells stay empty here, and a new game would fill them, so a message wrongly taken
        // for "New game" would change the rows.
        SetBoard({"abc"});
        const std::string before = BoardRows();
        nsMenuInGame* screen = InGame();
        // Three near misses, each to be refused: the right button with another message, an id that
        // differs only in case, and no control at all.
        EXPECT_FALSE(screen->OnControlMessage(Control("IDM_INGAME", "ID_NEW"), "check_click"));
        nsMenuButton lookalike;
        lookalike.id = "id_new";
        EXPECT_FALSE(screen->OnControlMessage(&lookalike, "button_click"));
        EXPECT_FALSE(screen->OnControlMessage(nullptr, "button_click"));
        EXPECT_EQ(BoardRows(), before);
        EXPECT_EQ(TopId(), "IDM_INGAME");
    });
    run.Run();
}

struct LinkCase {
    const char* window;
    const char* control;
    const char* url; // after the games site address
};

TEST(Screens, TheLinksOpenTheirPagesAndExitAsksTheEngineToEnd) {
    const LinkCase cases[] = {
        {"IDM_INGAME", "ID_MORE_GAMES", ""},
        {"IDM_INGAME", "ID_ONLINE", "/game.php?game=vorpelund"},
        {"IDM_SCORE", "ID_YES", "/vorpelund/"},
    };
    for (const LinkCase& c : cases) {
        // A run for each case, because exactly one opened address is expected after it.
        GameRun run;
        run.Do([&] {
            nsMenuWnd* window = FindWindow(c.window);
            EXPECT_TRUE(
                window->OnControlMessage(window->FindControl(c.control, "simple_button"), "button_click"));
        });
        run.Run();
        // Stops the test here if nothing was opened, since the next line reads the first entry.
        ASSERT_EQ(headless::OpenedUrls().size(), 1u) << c.control;
        const std::string url = headless::OpenedUrls()[0];
        // Compares only the tail, for "/vorpelund/" the last 11 characters. An address shorter
        // than the tail would wrap the subtraction and make substr throw.
        EXPECT_EQ(url.substr(url.size() - std::string(c.url).size()), c.url) << c.control;
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // prefix.
        EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    }
    GameRun run;
    run.Do([] { EXPECT_TRUE(InGame()->OnControlMessage(Control("IDM_INGAME", "ID_EXIT"), "button_click")); });
    // Queued behind the exit, so none of these frames may be presented.
    run.Frames(5);
    run.Run();
    EXPECT_EQ(headless::ExitRequests(), 1);
    EXPECT_EQ(headless::FramesPresented(), 0) << "the loop ends at the next event";
}

} // namespace
