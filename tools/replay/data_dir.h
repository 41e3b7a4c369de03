// Where the replay runner finds the game's data, as the game itself would beside its executable.
#pragma once

#include <string>

namespace replay {

// A file every data folder of the game has.
inline constexpr const char* kGameDataMarker = "scripts/menu_ingame.txt";

bool HasGameData(const std::string& folder);

// The first of <exeDir>/data, <exeDir>/../../data (the build tree: the runner lives in tools/replay/)
// and <exeDir>/../share/vorpelund (an installed game) that holds the game's data; "" when none does.
std::string FindGameData(const std::string& exeDir);

// The folder of the running program, or "" when it cannot be told.
std::string ProgramDir();

} // namespace replay
