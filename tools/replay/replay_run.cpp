// The replay runner's command line and its run of the game.
#include "tools/replay/replay_run.h"

#include "app/game_main.h"
#include "game/menu_help.h"
#include "particles/rand_float.h"
#include "pflib/headless/headless.h"
#include "tools/replay/data_dir.h"
#include "tools/replay/replay_dump.h"
#include "tools/replay/replay_feeder.h"

#include <fstream>

namespace replay {

namespace {

// Checks a command line, parses the script it names and plays that script through GameMain, with
// dumps going to one stream and messages to another. ReplayMain settles the arguments and the data
// folder before it reads any script, and calls PlayScript only when parsing gave no errors.
// PlayScript resets the engine and the game's globals, lends a local Feeder to the engine as its
// event source, and withdraws it once the game has returned.
constexpr const char* kUsage = "usage: vorpelund-replay [--data DIR] [SCRIPT | -]\n"
                               "Plays an event script through the game on the headless engine and prints\n"
                               "the game's state at each \"dump\" step. Without SCRIPT, or with -, the\n"
                               "script comes from standard input.\n";

} // namespace

void PlayScript(const Script& script, const std::string& dataDir, std::ostream& out, std::ostream& err) {
    headless::Reset();
    // Only counted: the runner looks at the game's state, not at its draws.
    headless::SetRecording(false);
    TFile::SetDataRoot(dataDir);
    // What a fresh start of the game has: the same effects sequence, the help at new games.
    ResetGameRand();
    gShowHelpOnNewGame = true;
    // The first board is filled from the clock as the game starts.
    headless::SetTime(static_cast<uint32_t>(script.startMs));

    // The lambda ignores its step because a dump shows the state at the moment of the call, which
    // the feeder has already timed.
    Feeder feeder(script, [&out](const Step&) { WriteDump(out); });
    headless::SetEventSource([&feeder](TEvent& event, bool& timed, uint32_t& atMs) {
        uint64_t ms = 0;
        if (!feeder.Next(event, ms)) {
            return false;
        }
        // With the cast below, a script time of 4294967301 ms reaches the engine as 5.
        timed = true;
        // The engine's millisecond counter wraps; the script's times go on.
        atMs = static_cast<uint32_t>(ms);
        return true;
    });
    PlayFirstExec(nullptr, nullptr, "", 1, GameMain, false);
    // The source refers to the local feeder, so it must be gone before this function returns.
    headless::SetEventSource(nullptr);
    out.flush();

    // The clock is read here, ahead of the final Reset, so that the message gives the time at
    // which the game ended.
    if (const Step* step = feeder.Unplayed()) {
        err << script.name << ":" << step->line << ": the game ended before this line, at "
            << headless::GetTime() << " ms\n";
    }
    headless::Reset();
}

// Arguments are taken left to right and the first help request or error returns at once: "--help
// --bogus" gives 0, "--bogus --help" gives 2.
int ReplayMain(const std::vector<std::string>& args, const std::string& defaultDataDir, std::istream& in,
               std::ostream& out, std::ostream& err) {
    std::string dataDir = defaultDataDir;
    std::string scriptPath;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            out << kUsage;
            return 0;
        }
        if (arg == "--data") {
            if (i + 1 == args.size()) {
                err << "vorpelund-replay: --data needs a folder\n" << kUsage;
                return 2;
            }
            // Stepping i past the folder keeps the loop from taking it for a script; a later
            // --data replaces an earlier one.
            dataDir = args[++i];
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" is too short for this branch and goes on to become the script path.
            err << "vorpelund-replay: unknown option " << arg << "\n" << kUsage;
            return 2;
        } else if (!scriptPath.empty()) {
            err << "vorpelund-replay: one script at a time\n" << kUsage;
            return 2;
        } else {
            scriptPath = arg;
        }
    }
    if (dataDir.empty()) {
        err << "vorpelund-replay: no game data beside the program; name the data folder with --data DIR\n";
        return 2;
    }
    if (!HasGameData(dataDir)) {
        err << "vorpelund-replay: " << dataDir << ": not the game's data folder (no " << kGameDataMarker
            << ")\n";
        return 2;
    }

    std::vector<std::string> errors;
    Script script;
    if (scriptPath.empty() || scriptPath == "-") {
        script = ParseScript(in, "stdin", errors);
    } else {
        std::ifstream file(scriptPath);
        if (!file) {
            err << "vorpelund-replay: " << scriptPath << ": cannot be read\n";
            return 2;
        }
        script = ParseScript(file, scriptPath, errors);
    }
    // Even one bad line stops the run, so a partly read script is never played.
    if (!errors.empty()) {
        for (const std::string& error : errors) {
            err << error << '\n';
        }
        return 1;
    }
    PlayScript(script, dataDir, out, err);
    return 0;
}

} // namespace replay
