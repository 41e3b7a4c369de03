// The replay runner's script: its lines and their errors, the events it feeds, its command line.
#include "tools/replay/replay_feeder.h"
#include "tools/replay/replay_run.h"
#include "tools/replay/replay_script.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Every script is parsed under the fixed name t.txt, which is why each expected message below
// begins with "t.txt:" and a line number. The messages go into the caller's vector, so each case
// needs a fresh one.
replay::Script Parse(const std::string& text, std::vector<std::string>& errors) {
    std::istringstream in(text);
    return replay::ParseScript(in, "t.txt", errors);
}

// Ends every message with a newline, so one string comparison checks the number of messages, their
// order and their text. An empty list gives an empty string, which is how the other tests ask for
// "no errors".
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += line + "\n";
    }
    return out;
}

// The errors field holds the complete joined list for the script, not just its first message.
struct ErrorCase {
    const char* name;
    const char* script;
    const char* errors;
};

// The rows on long spans pin the limit from both sides: with "timer 5" a step at 3600005 is
// exactly 3600000 ms later and passes, while 7200006 is 3600001 ms after that and fails. Without a
// timer line the first step is measured from 0, so 3600001 is already too late. The last row has a
// good line between two bad ones, to show that parsing goes on after an error.
const ErrorCase kErrorCases[] = {
    {"too few coordinates", "10 down 1\n", "t.txt:1: expected \"MS down X Y\"\n"},
    {"too many coordinates", "10 up 1 2 3\n", "t.txt:1: expected \"MS up X Y\"\n"},
    {"a coordinate not a number", "10 move a 2\n", "t.txt:1: expected \"MS move X Y\"\n"},
    {"line numbers count blanks and comments", "\n# a note\n10 keydown hyper\n",
     "t.txt:3: expected \"MS keydown CODE\"\n"},
    {"a key of two letters", "10 keyup ab\n", "t.txt:1: expected \"MS keyup CODE\"\n"},
    {"a character of two letters", "10 char 'ab'\n", "t.txt:1: expected \"MS char CODE\"\n"},
    {"a tick with an argument", "10 tick 5\n", "t.txt:1: expected \"MS tick\"\n"},
    {"an unknown event", "10 jump\n",
     "t.txt:1: unknown event \"jump\" (expected down, up, move, keydown, keyup, char, tick, dump or quit)\n"},
    {"no time", "down 1 2\n", "t.txt:1: expected \"MS EVENT ...\" or \"timer MS\"\n"},
    {"a negative time", "-5 tick\n", "t.txt:1: expected \"MS EVENT ...\" or \"timer MS\"\n"},
    {"a time beyond 64 bits", "99999999999999999999999 tick\n",
     "t.txt:1: expected \"MS EVENT ...\" or \"timer MS\"\n"},
    {"a time alone", "10\n", "t.txt:1: expected \"MS EVENT ...\" or \"timer MS\"\n"},
    {"a timer without its value", "timer\n", "t.txt:1: expected \"timer MS\"\n"},
    {"a timer after an event", "10 tick\ntimer 5\n",
     "t.txt:2: \"timer\" comes once, before the first event\n"},
    {"a second timer", "timer 5\ntimer 6\n", "t.txt:2: \"timer\" comes once, before the first event\n"},
    {"time going backwards", "20 tick\n10 tick\n", "t.txt:2: time goes backwards: 10 after 20 (line 1)\n"},
    {"a span of hours (each 16 ms is a frame to play)", "10 tick\n10000000000 quit\n",
     "t.txt:2: 9999999990 ms after line 1: no step may come more than 3600000 ms (an hour) after the one "
     "before\n"},
    {"an hour after the timer's start, and one ms more", "timer 5\n3600005 tick\n7200006 tick\n",
     "t.txt:3: 3600001 ms after line 2: no step may come more than 3600000 ms (an hour) after the one "
     "before\n"},
    {"the first step more than an hour in", "3600001 dump\n",
     "t.txt:1: 3600001 ms after the start: no step may come more than 3600000 ms (an hour) after the one "
     "before\n"},
    {"an event before the timer's start", "timer 100\n50 tick\n",
     "t.txt:2: time goes backwards: 50 after 100 (line 1)\n"},
    {"a step after quit", "10 quit\n20 dump\n", "t.txt:2: nothing may follow \"quit\" (line 1)\n"},
    {"every malformed line is reported", "10 down\n20 tick\n30 up 1\n",
     "t.txt:1: expected \"MS down X Y\"\nt.txt:3: expected \"MS up X Y\"\n"},
};

TEST(ReplayScript, MalformedLinesAreReportedWithTheirLineNumbers) {
    for (const ErrorCase& test : kErrorCases) {
        std::vector<std::string> errors;
        Parse(test.script, errors);
        // The comparison is exact, so a second message caused by the same bad line would fail the
        // case too.
        EXPECT_EQ(Joined(errors), test.errors) << test.name;
    }
}

// The names a script uses for the keys the game plays with, and the codes the engine reports for them.
TEST(ReplayScript, KeyNamesGiveTheEnginesCodes) {
    // Letters are written in lower case in a script but come out as the code of the capital, so
    // "n" must give 'N'.
    const struct {
        const char* name;
        int32_t code;
    } cases[] = {
        {"space", TEvent::kSpace},
        {"home", TEvent::kHome},
        {"end", TEvent::kEnd},
        {"f1", TEvent::kF1},
        {"shift", TEvent::kShiftLeft},
        {"ctrl", TEvent::kControlLeft},
        {"alt", TEvent::kAltLeft},
        {"n", 'N'},
        {"q", 'Q'},
        {"a", 'A'},
        {"z", 'Z'},
        {"enter", TEvent::kEnter},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        const replay::Script script = Parse(std::string("10 keydown ") + c.name + "\n", errors);
        // Fatal, because the step read below exists only if the line parsed. It also leaves the
        // whole test, so the names after a failing one are not tried.
        ASSERT_EQ(Joined(errors), "") << c.name;
        ASSERT_EQ(script.steps.size(), 1u);
        EXPECT_EQ(script.steps[0].a, c.code) << c.name;
    }
}

TEST(ReplayScript, ReadsEveryKindOfStep) {
    std::vector<std::string> errors;
    const replay::Script script = Parse("timer 7\n"
                                        "  # a comment, then a blank line\n"
                                        "\n"
                                        "10 move -3 4   # a note after the step\n"
                                        "10 keydown left\n"
                                        "11 keyup 65\n"
                                        "12 char 'x'\n"
                                        "13 char 233\n"
                                        "14 down 5 6\n"
                                        "15 up 5 6\n"
                                        "16 tick\n"
                                        "3600016 dump\n" // as late as a step may come
                                        "3600020 quit\n",
                                        errors);
    ASSERT_EQ(Joined(errors), "");
    EXPECT_EQ(script.startMs, 7u);
    struct Expected {
        replay::Step::Kind kind;
        uint64_t ms;
        int32_t a;
        int32_t b;
        uint64_t line;
    };
    // A key may be given by name or by number: "left" becomes 37 and 65 stays 65. Likewise 'x' and
    // 233 are both accepted as characters. Steps that take no argument must leave a and b at 0,
    // and those with a single code leave b at 0.
    const Expected expected[] = {
        {replay::Step::kMove, 10, -3, 4, 4},      {replay::Step::kKeyDown, 10, 37, 0, 5},
        {replay::Step::kKeyUp, 11, 65, 0, 6},     {replay::Step::kChar, 12, 'x', 0, 7},
        {replay::Step::kChar, 13, 233, 0, 8},     {replay::Step::kDown, 14, 5, 6, 9},
        {replay::Step::kUp, 15, 5, 6, 10},        {replay::Step::kTick, 16, 0, 0, 11},
        {replay::Step::kDump, 3600016, 0, 0, 12}, {replay::Step::kQuit, 3600020, 0, 0, 13},
    };
    // The sizes must agree before the loop, which runs over the parsed steps and would otherwise
    // read past the end of expected.
    ASSERT_EQ(script.steps.size(), std::size(expected));
    for (size_t i = 0; i < script.steps.size(); ++i) {
        const replay::Step& step = script.steps[i];
        EXPECT_EQ(step.kind, expected[i].kind) << "step " << i;
        EXPECT_EQ(step.ms, expected[i].ms) << "step " << i;
        EXPECT_EQ(step.a, expected[i].a) << "step " << i;
        EXPECT_EQ(step.b, expected[i].b) << "step " << i;
        EXPECT_EQ(step.line, expected[i].line) << "step " << i;
    }
}

// What the feeder hands the engine, one "MS TYPE X Y KEY" a line, with "MS dump" where it dumps.
std::string Feed(const std::string& text) {
    std::vector<std::string> errors;
    const replay::Script script = Parse(text, errors);
    // Not an ASSERT, since GoogleTest's fatal checks can't be used in a function that returns a
    // value.
    EXPECT_EQ(Joined(errors), "");
    std::string out;
    // The time of the last event handed out, or the timer's start before there is one. Dump lines
    // print this instead of the dump's own time, so they show how far the game had come: "timer
    // 984" and "1000 dump" give "984 dump".
    uint64_t lastMs = script.startMs;
    // The callback runs inside Next, before that call hands over its event, so lastMs still holds
    // the previous event's time. It is captured by reference and has to outlive the feeder.
    replay::Feeder feeder(script, [&](const replay::Step&) { out += std::to_string(lastMs) + " dump\n"; });
    TEvent event;
    uint64_t ms = 0;
    // The guard ends the loop after 1000 events, so a feeder that never finishes fails the
    // comparison instead of hanging the test. The last call, which returns false, can still write
    // dumps that come after the final event.
    for (int guard = 0; guard < 1000 && feeder.Next(event, ms); ++guard) {
        lastMs = ms;
        out += std::to_string(ms) + " " + std::to_string(event.type) + " " + std::to_string(event.x) + " " +
               std::to_string(event.y) + " " + std::to_string(event.key) + "\n";
    }
    return out;
}

struct FeedCase {
    const char* name;
    const char* script;
    const char* events;
};

// Frames follow 16 ms after whatever event came last, not on a fixed grid: after the press at 20
// the next is due at 36, and the key at 40 comes before the one due at 52. With the press at 1010
// and a dump at 1050, frames come at 1026 and 1042, and the one at 1058 would be too late for the
// dump. Steps at the same time keep their order in the script.
const FeedCase kFeedCases[] = {
    {"frames fill the gaps; an event takes the place of a frame due at its time", "48 move 3 4\n64 quit\n",
     "16 6 0 0 0\n32 6 0 0 0\n48 8 3 4 0\n64 4 3 4 0\n"},
    {"events carry the pointer's last position", "20 down 5 6\n40 keydown escape\n41 char 'a'\n",
     "16 6 0 0 0\n20 5 5 6 0\n36 6 5 6 0\n40 11 5 6 27\n41 13 5 6 97\n"},
    {"a tick is a frame at its own time", "timer 500\n520 tick\n", "516 6 0 0 0\n520 6 0 0 0\n"},
    {"a dump sees every frame up to its time", "30 dump\n32 dump\n40 quit\n",
     "16 6 0 0 0\n16 dump\n32 6 0 0 0\n32 dump\n40 4 0 0 0\n"},
    {"after the last event frames go on to the last dump", "timer 1000\n1010 down 1 1\n1050 dump\n",
     "1010 5 1 1 0\n1026 6 1 1 0\n1042 6 1 1 0\n1042 dump\n"},
    {"a dump at an event's time comes before it and adds no frame", "timer 984\n1000 dump\n1000 down 1 1\n",
     "984 dump\n1000 5 1 1 0\n"},
    {"a dump after an event at the same time sees it", "timer 984\n1000 down 1 1\n1000 dump\n",
     "1000 5 1 1 0\n1000 dump\n"},
    {"an empty script gives no event", "# nothing\n", ""},
};

TEST(ReplayFeeder, FeedsEventsFramesAndDumpsInTimeOrder) {
    for (const FeedCase& test : kFeedCases) {
        EXPECT_EQ(Feed(test.script), test.events) << test.name;
    }
}

// Looking must not change what is looked at: the same events reach the game with or without dumps.
TEST(ReplayFeeder, DumpsLeaveTheEventsAsTheyWere) {
    // With the timer at 3 the dumps fall between frames (5 and 50), on a frame (35 and 99), just
    // before an event at the same time (19) and just after one (51). The script ends with an event
    // because a dump after the last one would add frames of its own.
    const std::string withDumps = "timer 3\n5 dump\n19 dump\n19 move 1 2\n35 dump\n50 dump\n51 down 1 2\n"
                                  "51 dump\n99 dump\n100 up 1 2\n";
    const std::string without = "timer 3\n19 move 1 2\n51 down 1 2\n100 up 1 2\n";
    std::string fed = Feed(withDumps);
    std::string plain;
    std::istringstream lines(fed);
    for (std::string line; std::getline(lines, line);) {
        // Event lines hold only numbers, so the word marks the dump lines alone.
        if (line.find(" dump") == std::string::npos) {
            plain += line + "\n";
        }
    }
    EXPECT_EQ(plain, Feed(without));
    // Shows that dumps were really written; without them the comparison above would prove nothing.
    EXPECT_NE(plain, fed);
}

// An empty errStart matches whatever is written to standard error, so those rows check only the
// status.
struct CommandCase {
    const char* name;
    std::vector<std::string> args;
    const char* script; // on standard input
    int status;
    const char* errStart; // what standard error starts with
};

TEST(ReplayCommandLine, ExitStatusAndMessages) {
    const std::string data = VORPELUND_DATA_DIR;
    // Status 0 is a script played or the help shown, 1 a script with malformed lines, and 2 a
    // problem with the options, the data folder or reading the script file.
    const CommandCase cases[] = {
        {"a script from standard input", {"--data", data}, "0 dump\n", 0, ""},
        {"a dash names standard input", {"--data", data, "-"}, "0 quit\n", 0, ""},
        {"a malformed script plays nothing",
         {"--data", data},
         "0 dump\n5 down 1\n",
         1,
         "stdin:2: expected \"MS down X Y\"\n"},
        {"no data folder found", {}, "", 2, "vorpelund-replay: no game data beside the program"},
        {"a folder that is not the game's data",
         {"--data", "/"},
         "",
         2,
         "vorpelund-replay: /: not the game's data folder (no scripts/menu_ingame.txt)\n"},
        {"--data without its folder", {"--data"}, "", 2, "vorpelund-replay: --data needs a folder\n"},
        {"an unknown option", {"--fast"}, "", 2, "vorpelund-replay: unknown option --fast\n"},
        {"two scripts",
         {"--data", data, "a.txt", "b.txt"},
         "",
         2,
         "vorpelund-replay: one script at a time\n"},
        {"a script that cannot be read",
         {"--data", data, "/nonexistent/s.txt"},
         "",
         2,
         "vorpelund-replay: /nonexistent/s.txt: cannot be read\n"},
        {"help", {"--help"}, "", 0, ""},
    };
    for (const CommandCase& test : cases) {
        std::istringstream in(test.script);
        std::ostringstream out;
        std::ostringstream err;
        // The second argument is empty for every row, so the row with no arguments has no folder
        // from either place and must end with status 2.
        const int status = replay::ReplayMain(test.args, "", in, out, err);
        EXPECT_EQ(status, test.status) << test.name;
        // Only the beginning is compared, so a message may go on after it. If the output is
        // shorter than errStart, substr returns what there is and the check fails.
        EXPECT_EQ(err.str().substr(0, std::string(test.errStart).size()), test.errStart) << test.name;
        // The malformed row starts with a valid "0 dump", so empty output shows that the whole
        // script is checked before its first step is played.
        if (test.status == 1) {
            EXPECT_EQ(out.str(), "") << test.name << ": a malformed script must not play";
        }
    }
}

} // namespace
