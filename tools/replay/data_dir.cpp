// Finding the game's data folder from the runner's own place.
#include "tools/replay/data_dir.h"

#include <filesystem>
#include <system_error>

namespace replay {

// Finds the data folder by probing fixed places relative to the program for one marker file. The
// error_code overloads turn a failed lookup into a plain "no" instead of an exception.
bool HasGameData(const std::string& folder) {
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(folder) / kGameDataMarker, error);
}

std::string FindGameData(const std::string& exeDir) {
    // An empty base would make the candidates relative to the working directory.
    if (exeDir.empty()) {
        return "";
    }
    const std::filesystem::path base(exeDir);
    for (const std::filesystem::path& candidate :
         {base / "data", base / ".." / ".." / "data", base / ".." / "share" / "vorpelund"}) {
        if (HasGameData(candidate.string())) {
            return candidate.lexically_normal().string();
        }
    }
    return "";
}

std::string ProgramDir() {
    std::error_code error;
    // This link is Linux's; where it cannot be read, the empty result makes FindGameData find
    // nothing.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.parent_path().string();
}

} // namespace replay
