// Playing an event script through the whole game (GameMain) on the headless backend.
#pragma once

#include "tools/replay/replay_script.h"

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace replay {

// Runs the game over the data folder with the script's events; dumps go to out. When the game ends
// before the script does (its Exit button), one line on err names the first step not played. The
// engine starts afresh, so scripts can be played one after another in one process.
void PlayScript(const Script& script, const std::string& dataDir, std::ostream& out, std::ostream& err);

// The program: arguments without the program name, the data folder to use without --data ("" when
// none was found). Exit status 0 when the script played, 1 for a malformed script, 2 for a bad
// command line or a data folder without the game.
int ReplayMain(const std::vector<std::string>& args, const std::string& defaultDataDir, std::istream& in,
               std::ostream& out, std::ostream& err);

} // namespace replay
