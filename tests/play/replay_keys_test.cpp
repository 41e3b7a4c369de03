// Whole games played from the keys through the replay runner: a game to its end with the board cursor,
// Tab on the help screen, Escape, and the new-game shortcut, with and without the key's repeat.
#include "replay_fixture.h"

#include "tools/replay/replay_run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// A key pressed at ms and released 10 ms later; ms moves on by 20.
std::string Tap(unsigned long long& ms, const std::string& key) {
    std::ostringstream lines;
    lines << ms << " keydown " << key << "\n" << ms + 10 << " keyup " << key << "\n";
    ms += 20;
    return lines.str();
}

// Ctrl held around a tap of the key.
std::string Control(unsigned long long& ms, const std::string& key) {
    std::ostringstream lines;
    lines << ms << " keydown ctrl\n";
    ms += 10;
    lines << Tap(ms, key);
    lines << ms << " keyup ctrl\n";
    ms += 10;
    return lines.str();
}

// The cursor to a cell from wherever it stood: Home, down to the bottom row, right along it (every
// column with cells has one there), then up the column, whose cells below the target are all filled.
std::string CursorTo(unsigned long long& ms, int column, int row) {
    std::string lines = Tap(ms, "home");
    for (int i = 0; i < 17; ++i) {
        lines += Tap(ms, "down");
    }
    for (int i = 0; i < column; ++i) {
        lines += Tap(ms, "right");
    }
    for (int i = row; i < 17; ++i) {
        lines += Tap(ms, "up");
    }
    return lines;
}

std::string Dump(unsigned long long ms) {
    return std::to_string(ms) + " dump\n";
}

// The help closed by its "Play" button, released at 1060 ms; and by Escape, released at the same time.
const std::string kCloseHelpByClick = "timer 1000\n" + ClickAt(1000, kHelpPlayX, kHelpPlayY);
const std::string kCloseHelpByEscape = "timer 1000\n1040 keydown escape\n1060 keyup escape\n";

void ExpectSame(const GameDump& keys, const GameDump& clicks, const std::string& where) {
    EXPECT_EQ(keys.board, clicks.board) << where;
    EXPECT_EQ(keys.score, clicks.score) << where;
    EXPECT_EQ(keys.time, clicks.time) << where;
    EXPECT_EQ(keys.top, clicks.top) << where;
    EXPECT_EQ(keys.flying, clicks.flying) << where;
}

// The largest group, move after move, found by clicks: each time the whole game so far is replayed.
std::vector<Move> MovesToTheEnd() {
    std::vector<Move> moves;
    std::string script = kCloseHelpByClick;
    unsigned long long ms = 1100;
    GameDump now = Play(script + Dump(ms)).at(0);
    for (Move move = LargestGroup(now.board); move.size > 0; move = LargestGroup(now.board)) {
        if (moves.size() > 200) {
            ADD_FAILURE() << "the game does not end";
            break;
        }
        moves.push_back(move);
        script += ClickAt(ms, CellX(move.column), CellY(move.row));
        ms += 200;
        now = Play(script + Dump(ms)).at(0);
    }
    return moves;
}

TEST(ReplayKeys, AGamePlayedWithKeysOnlyEndsAsTheSameMovesMadeByClicks) {
    const std::vector<Move> moves = MovesToTheEnd();
    ASSERT_GT(moves.size(), 5u);

    // Both scripts press for move i at the same time, so the numbers fly and land alike.
    std::string clicks = kCloseHelpByClick;
    std::string keys = kCloseHelpByEscape;
    unsigned long long press = 0;
    int expectedScore = 0;
    for (size_t i = 0; i < moves.size(); ++i) {
        const Move& move = moves[i];
        press = 3000 + 1500 * i;
        clicks += ClickAt(press - 40, CellX(move.column), CellY(move.row));
        unsigned long long ms = press - 1100;
        keys += CursorTo(ms, move.column, move.row);
        ASSERT_LT(ms, press);
        keys += std::to_string(press) + " keydown space\n" + std::to_string(press + 20) + " keyup space\n";
        clicks += Dump(press + 100);
        keys += Dump(press + 100);
        expectedScore += move.size * move.size;
    }
    const std::string end = Dump(press + 1600) + Dump(press + 5000);

    const std::vector<GameDump> byClicks = Play(clicks + end);
    const std::vector<GameDump> byKeys = Play(keys + end);
    ASSERT_EQ(byClicks.size(), moves.size() + 2);
    ASSERT_EQ(byKeys.size(), byClicks.size());
    for (size_t i = 0; i < byKeys.size(); ++i) {
        ExpectSame(byKeys[i], byClicks[i], "dump " + std::to_string(i));
    }
    EXPECT_EQ(byKeys.back().top, "IDM_SCORE");
    EXPECT_EQ(byKeys.back().score, expectedScore);
}

TEST(ReplayKeys, EscapeClosesTheHelpAndTheClockStartsWithTheRelease) {
    const std::vector<GameDump> dumps = Play("timer 1000\n1040 keydown escape\n1050 dump\n1060 keyup escape\n"
                                             "1100 dump\n3000 dump\n3100 keydown escape\n3120 keyup escape\n"
                                             "3200 dump\n");
    ASSERT_EQ(dumps.size(), 4u);
    EXPECT_EQ(dumps[0].top, "IDM_HELP") << "the press shows; the release closes";
    EXPECT_EQ(dumps[1].top, "IDM_INGAME");
    EXPECT_EQ(dumps[2].time, "0:00:02");
    EXPECT_EQ(dumps[3].top, "IDM_INGAME") << "Escape on the in-game screen closes nothing";
}

// What the help screen's controls do, reached with Tab: the first Tab goes to "Play", the screen's
// default action; from there on reading order, round to the closing cross at the top, then the "Don't show
// again" box beside "Play". Ctrl+N afterwards shows whether the box was ticked: the help only comes back
// when it was not.
TEST(ReplayKeys, TabWalksTheHelpScreenFromPlayInReadingOrder) {
    struct Case {
        const char* name;
        std::vector<const char*> keys;
        const char* top;
        const char* topAfterNewGame;
    } cases[] = {
        {"Tab, Enter: Play closes it", {"tab", "enter"}, "IDM_INGAME", "IDM_HELP"},
        {"Tab, Space: Play closes it", {"tab", "space"}, "IDM_INGAME", "IDM_HELP"},
        {"Tab twice, Enter: the cross closes it", {"tab", "tab", "enter"}, "IDM_INGAME", "IDM_HELP"},
        {"Tab three times, Space: the box is ticked",
         {"tab", "tab", "tab", "space"},
         "IDM_HELP",
         "IDM_INGAME"},
        {"then Tab, Enter: Play closes it",
         {"tab", "tab", "tab", "space", "tab", "enter"},
         "IDM_INGAME",
         "IDM_INGAME"},
        {"Tab four times comes round to Play",
         {"tab", "tab", "tab", "tab", "enter"},
         "IDM_INGAME",
         "IDM_HELP"},
        {"Shift+Tab starts before Play, on the box", {"shift", "tab", "space"}, "IDM_HELP", "IDM_INGAME"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string script = "timer 1000\n";
        unsigned long long ms = 1000;
        bool shift = false;
        for (const char* key : c.keys) {
            if (std::string(key) == "shift") {
                script += std::to_string(ms) + " keydown shift\n";
                ms += 10;
                shift = true;
                continue;
            }
            script += Tap(ms, key);
        }
        if (shift) {
            script += std::to_string(ms) + " keyup shift\n";
            ms += 10;
        }
        script += Dump(ms);
        ms += 100;
        script += Control(ms, "n");
        script += Dump(ms + 100);
        const std::vector<GameDump> dumps = Play(script);
        ASSERT_EQ(dumps.size(), 2u);
        EXPECT_EQ(dumps[0].top, c.top);
        EXPECT_EQ(dumps[1].top, c.topAfterNewGame);
        EXPECT_EQ(dumps[1].EmptyCells(), 0);
        EXPECT_EQ(dumps[1].time, "0:00:00");
    }
}

// Ctrl+N during a flight does not throw the game away at once: it puts the keys on "New game", and a
// second Ctrl+N at the moment the button's release would come makes the same new board, the same dropped
// numbers, the same help on top as the button.
TEST(ReplayKeys, CtrlNDuringAFlightAsksOnceThenIsTheNewGameButton) {
    const Move move = LargestGroup(Play(kCloseHelpByClick + "1100 dump\n").at(0).board);
    ASSERT_GE(move.size, 3);
    const std::string start =
        kCloseHelpByClick + ClickAt(2000, CellX(move.column), CellY(move.row)) + "2100 dump\n";
    const std::string dumps = "2300 dump\n5000 dump\n";
    // The button's release at 2260 ms starts the game; so does N's second press at 2260 ms.
    const std::string byButton = start + ClickAt(2200, kNewGameX, kNewGameY) + dumps;
    const std::string byKeys = start +
                               "2200 keydown ctrl\n2210 keydown n\n2220 keyup n\n2230 dump\n"
                               "2260 keydown n\n2270 keyup n\n2280 keyup ctrl\n" +
                               dumps;
    const std::vector<GameDump> button = Play(byButton);
    const std::vector<GameDump> shortcut = Play(byKeys);
    ASSERT_EQ(button.size(), 3u);
    ASSERT_EQ(shortcut.size(), 4u);
    EXPECT_EQ(shortcut[0].flying, 1) << "a number was in flight";
    EXPECT_EQ(shortcut[1].flying, 1) << "one Ctrl+N drops nothing";
    EXPECT_EQ(shortcut[1].board, shortcut[0].board) << "one Ctrl+N keeps the board";
    EXPECT_EQ(shortcut[1].top, "IDM_INGAME");
    for (size_t i = 1; i < 3; ++i) {
        ExpectSame(shortcut[i + 1], button[i], "dump " + std::to_string(i));
        EXPECT_EQ(shortcut[i + 1].score, 0);
        EXPECT_EQ(shortcut[i + 1].flying, 0);
        EXPECT_EQ(shortcut[i + 1].top, "IDM_HELP");
    }
}

// Held down, N repeats; a new game at a later millisecond would have another board.
TEST(ReplayKeys, AHeldCtrlNStartsOneGame) {
    const std::string start = kCloseHelpByClick + "2000 keydown ctrl\n2010 keydown n\n";
    const std::string end = "2200 keyup n\n2210 keyup ctrl\n2300 dump\n";
    const std::vector<GameDump> once = Play(start + end);
    const std::vector<GameDump> held = Play(start + "2040 keydown n\n2070 keydown n\n2100 keydown n\n" + end);
    ASSERT_EQ(once.size(), 1u);
    ASSERT_EQ(held.size(), 1u);
    ExpectSame(held[0], once[0], "after the repeats");
    // And the held game is not the one a press at the last repeat would have started.
    const std::vector<GameDump> late = Play(kCloseHelpByClick + "2090 keydown ctrl\n2100 keydown n\n" + end);
    ASSERT_EQ(late.size(), 1u);
    EXPECT_NE(held[0].board, late[0].board);
}

// Ctrl+Q is the Exit button: the game ends there; the runner names the first line left unplayed.
TEST(ReplayKeys, CtrlQEndsTheGame) {
    std::istringstream in("timer 1000\n1100 keydown ctrl\n1110 keydown q\n1200 dump\n");
    std::vector<std::string> errors;
    const replay::Script script = replay::ParseScript(in, "quit.txt", errors);
    ASSERT_TRUE(errors.empty());
    std::ostringstream out;
    std::ostringstream err;
    replay::PlayScript(script, VORPELUND_DATA_DIR, out, err);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "quit.txt:4: the game ended before this line, at 1110 ms\n");
}

} // namespace
