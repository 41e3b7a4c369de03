// Where the game's data folder is, seen from the folder of its executable.
#pragma once

#include <string>

namespace sdlbackend {

// <exeDir>/data, else <exeDir>/../share/vorpelund (an installed game), else "." (the working directory).
std::string FindDataRoot(const std::string& exeDir);
// The folder of the running executable, or "" when it cannot be told.
std::string ExecutableDir();

} // namespace sdlbackend
