// Undo and redo through the replay runner: moves taken back and made again leave the game exactly as the
// same script without them, whatever keys ask for it.
#include "replay_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

namespace {

// Closes the help screen at 1000 ms; the in-game screen is on top from 1060 ms on.
const std::string kCloseHelp = "timer 1000\n" + ClickAt(1000, kHelpPlayX, kHelpPlayY);

// A key pressed at ms with the named modifiers held around it; takes 40 ms.
std::string Chord(unsigned long long ms, std::initializer_list<const char*> held, const char* key) {
    std::ostringstream lines;
    for (const char* modifier : held) {
        lines << ms << " keydown " << modifier << "\n";
    }
    lines << ms + 10 << " keydown " << key << "\n" << ms + 20 << " keyup " << key << "\n";
    for (const char* modifier : held) {
        lines << ms + 30 << " keyup " << modifier << "\n";
    }
    return lines.str();
}

struct Keys {
    const char* name;
    std::function<std::string(unsigned long long)> undo;
    std::function<std::string(unsigned long long)> redo;
};

const Keys kKeys[] = {
    {"Ctrl+Z and Ctrl+Y", [](unsigned long long ms) { return Chord(ms, {"ctrl"}, "z"); },
     [](unsigned long long ms) { return Chord(ms, {"ctrl"}, "y"); }},
    {"Backspace and Ctrl+Shift+Z", [](unsigned long long ms) { return Chord(ms, {}, "backspace"); },
     [](unsigned long long ms) {
         return Chord(ms, {"ctrl", "shift"}, "z");
     }},
};

// Three moves from the seeded board, one a second from 2000 ms: each the largest group left.
std::string ThreeMoves() {
    std::string script = kCloseHelp;
    for (unsigned long long ms = 2000; ms < 5000; ms += 1000) {
        const GameDump now = Play(script + std::to_string(ms) + " dump\n").at(0);
        const Move move = LargestGroup(now.board);
        EXPECT_GE(move.size, 3);
        script += ClickAt(ms, CellX(move.column), CellY(move.row));
    }
    return script;
}

TEST(ReplayUndo, BackToTheFirstMoveAndForwardByRedoIsTheGameWithoutUndo) {
    const std::string moves = ThreeMoves();
    const std::string dumps = "9000 dump\n12000 dump\n";
    const std::string without = PlayText(moves + dumps);
    ASSERT_FALSE(without.empty());
    for (const Keys& keys : kKeys) {
        SCOPED_TRACE(keys.name);
        // Taken back while the last number flies, the first two landed; made again while numbers fly back.
        std::string script = moves;
        for (unsigned long long ms = 4100; ms < 4400; ms += 100) {
            script += keys.undo(ms);
        }
        const std::vector<GameDump> first = Play(script + "4500 dump\n");
        ASSERT_EQ(first.size(), 1u);
        EXPECT_EQ(first[0].EmptyCells(), 0) << "back to the full board";
        EXPECT_EQ(first[0].score, 0);
        EXPECT_EQ(first[0].flying, 0);
        for (unsigned long long ms = 4600; ms < 4900; ms += 100) {
            script += keys.redo(ms);
        }
        EXPECT_EQ(PlayText(script + dumps), without);
    }
}

TEST(ReplayUndo, AMoveTakenBackIsAsIfNeverMade) {
    const GameDump start = Play(kCloseHelp + "1100 dump\n").at(0);
    const Move move = LargestGroup(start.board);
    ASSERT_GE(move.size, 3);
    const std::string click = ClickAt(2000, CellX(move.column), CellY(move.row));
    struct Case {
        const char* name;
        unsigned long long undoMs;
    } cases[] = {
        {"while its number flies", 2300},
        {"after its number landed", 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dumps = std::to_string(c.undoMs + 100) + " dump\n8000 dump\n";
        const std::string without = PlayText(kCloseHelp + dumps);
        for (const Keys& keys : kKeys) {
            SCOPED_TRACE(keys.name);
            EXPECT_EQ(PlayText(kCloseHelp + click + keys.undo(c.undoMs) + dumps), without);
        }
    }
}

TEST(ReplayUndo, ARedoAfterANewMoveDoesNothing) {
    const GameDump start = Play(kCloseHelp + "1100 dump\n").at(0);
    const Move move = LargestGroup(start.board);
    ASSERT_GE(move.size, 3);
    const std::string first = ClickAt(2000, CellX(move.column), CellY(move.row));
    // Taken back, then the same move made by a click: the redo that follows has nothing to make.
    const std::string script =
        kCloseHelp + first + Chord(2300, {"ctrl"}, "z") + ClickAt(2400, CellX(move.column), CellY(move.row));
    const std::string dumps = "2600 dump\n6000 dump\n";
    EXPECT_EQ(PlayText(script + Chord(2500, {"ctrl"}, "y") + dumps), PlayText(script + dumps));
}

} // namespace
