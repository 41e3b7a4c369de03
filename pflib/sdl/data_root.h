// Where the game's data folder is, seen from the folder of its executable.
#pragma once

#include <string>

namespace sdlbackend {

// The file that marks a folder as the game's data: every menu needs the style file.
constexpr const char* kDataMarker = "scripts/menu_styles.txt";

// <exeDir>/data, else <exeDir>/../share/vorpelund (an installed game), else "." (the working directory):
// the first of them that holds the marker file. "" when none does.
std::string FindDataRoot(const std::string& exeDir);
// The folder of the running executable, or "" when it cannot be told.
std::string ExecutableDir();

} // namespace sdlbackend
