// Whole games played through the replay runner: the start, a move and its points, a new game while
// numbers fly, and a game played to its end.
#include "replay_fixture.h"

#include "tools/replay/replay_run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Closes the help screen at 1000 ms; the in-game screen is on top from 1060 ms on.
const std::string kCloseHelp = "timer 1000\n" + ClickAt(1000, kHelpPlayX, kHelpPlayY);

TEST(ReplayGame, StartsWithTheHelpOverAFullBoardAndTheClockAtZero) {
    const std::vector<GameDump> dumps = Play("timer 1000\n1000 dump\n5000 dump\n");
    ASSERT_EQ(dumps.size(), 2u);
    for (const GameDump& dump : dumps) {
        EXPECT_EQ(dump.EmptyCells(), 0);
        EXPECT_EQ(dump.score, 0);
        EXPECT_EQ(dump.time, "0:00:00") << "the clock stands while the help is shown";
        EXPECT_EQ(dump.top, "IDM_HELP");
        EXPECT_EQ(dump.flying, 0);
    }
    EXPECT_EQ(dumps[0].board, dumps[1].board);
}

TEST(ReplayGame, TheTimerSeedsTheBoard) {
    const std::vector<GameDump> a = Play("timer 1000\n1000 dump\n");
    const std::vector<GameDump> again = Play("timer 1000\n1000 dump\n");
    const std::vector<GameDump> other = Play("timer 1001\n1001 dump\n");
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(again.size(), 1u);
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(a[0].board, again[0].board);
    EXPECT_NE(a[0].board, other[0].board);
}

TEST(ReplayGame, AMoveRemovesItsGroupAndItsPointsLandAfterOneAndAHalfSeconds) {
    const std::vector<GameDump> start = Play(kCloseHelp + "1100 dump\n");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].top, "IDM_INGAME");
    const Move move = LargestGroup(start[0].board);
    ASSERT_GE(move.size, 3);

    // The press lands at 2040 ms, the release at 2060 ms.
    const std::string script = kCloseHelp + ClickAt(2000, CellX(move.column), CellY(move.row)) +
                               "2060 dump\n3500 dump\n3600 dump\n62000 dump\n";
    const std::vector<GameDump> dumps = Play(script);
    ASSERT_EQ(dumps.size(), 4u);
    EXPECT_EQ(dumps[0].EmptyCells(), move.size);
    EXPECT_EQ(dumps[0].flying, 1);
    EXPECT_EQ(dumps[0].score, 0) << "points count when they land";
    EXPECT_EQ(dumps[1].flying, 1) << "still in flight 1.46 s after the press";
    EXPECT_EQ(dumps[2].flying, 0);
    EXPECT_EQ(dumps[2].score, move.size * move.size);
    // The clock ran from the help's closing at 1060 ms: 60.94 s.
    EXPECT_EQ(dumps[3].time, "0:01:01");
}

TEST(ReplayGame, NewGameWhileNumbersFlyDropsTheirPoints) {
    const Move move = LargestGroup(Play(kCloseHelp + "1100 dump\n").at(0).board);
    ASSERT_GE(move.size, 3);
    const std::string script = kCloseHelp + ClickAt(2000, CellX(move.column), CellY(move.row)) +
                               "2100 dump\n" + ClickAt(2200, kNewGameX, kNewGameY) + "2300 dump\n5000 dump\n";
    const std::vector<GameDump> dumps = Play(script);
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0].flying, 1);
    for (const GameDump& dump : {dumps[1], dumps[2]}) {
        EXPECT_EQ(dump.flying, 0);
        EXPECT_EQ(dump.score, 0);
        EXPECT_EQ(dump.EmptyCells(), 0) << "a new board";
        EXPECT_EQ(dump.top, "IDM_HELP") << "the help comes back at new games";
        EXPECT_EQ(dump.time, "0:00:00");
    }
}

// The panel's "Exit" button ends the game at once; the runner names the first line left unplayed.
TEST(ReplayGame, TheExitButtonEndsTheGameBeforeTheScriptDoes) {
    std::istringstream in(kCloseHelp + ClickAt(1200, kExitX, kExitY) + "1300 dump\n");
    std::vector<std::string> errors;
    const replay::Script script = replay::ParseScript(in, "exit.txt", errors);
    ASSERT_TRUE(errors.empty());
    std::ostringstream out;
    std::ostringstream err;
    replay::PlayScript(script, VORPELUND_DATA_DIR, out, err);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "exit.txt:10: the game ended before this line, at 1260 ms\n");
}

// The engine's millisecond counter wraps after 49.7 days; the game's clock must not notice.
TEST(ReplayGame, TheClockRunsOnAcrossTheTimersWrap) {
    const std::string script = "timer 4294966000\n" + ClickAt(4294966000, kHelpPlayX, kHelpPlayY) +
                               "4294967296 dump\n4294977100 dump\n";
    const std::vector<GameDump> dumps = Play(script);
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0].time, "0:00:01");
    EXPECT_EQ(dumps[1].time, "0:00:11");
}

// Plays the largest group, move after move, each time replaying the whole game so far from its script,
// until no group is left; then the score screen must come with the whole score once the last number lands.
TEST(ReplayGame, AGamePlayedToItsEndOpensTheScoreScreenWithTheWholeScore) {
    std::string script = kCloseHelp;
    unsigned long long ms = 1100;
    GameDump now = Play(script + std::to_string(ms) + " dump\n").at(0);
    int expectedScore = 0;
    int moves = 0;
    for (Move move = LargestGroup(now.board); move.size > 0; move = LargestGroup(now.board)) {
        ASSERT_LT(++moves, 200) << "the game does not end";
        // A move every 200 ms keeps several numbers in flight at once.
        script += ClickAt(ms, CellX(move.column), CellY(move.row));
        ms += 200;
        expectedScore += move.size * move.size;
        const std::vector<GameDump> dumps = Play(script + std::to_string(ms) + " dump\n");
        ASSERT_EQ(dumps.size(), 1u);
        const GameDump next = dumps[0];
        ASSERT_EQ(next.EmptyCells(), now.EmptyCells() + move.size) << "move " << moves << " at " << ms;
        now = next;
    }
    // The last press was at ms - 160: its number lands 1.5 s later, and with it the score screen opens.
    const unsigned long long lastPress = ms - 160;
    const std::vector<GameDump> end =
        Play(script + std::to_string(lastPress + 1480) + " dump\n" + std::to_string(lastPress + 1600) +
             " dump\n" + std::to_string(lastPress + 5000) + " dump\n");
    ASSERT_EQ(end.size(), 3u);
    EXPECT_EQ(end[0].top, "IDM_INGAME") << "not before the last number has landed";
    EXPECT_EQ(end[0].flying, 1);
    EXPECT_EQ(end[1].top, "IDM_SCORE");
    EXPECT_EQ(end[1].flying, 0);
    EXPECT_EQ(end[1].score, expectedScore);
    EXPECT_EQ(end[2].time, end[1].time) << "the clock stopped with the last move";
}

} // namespace
