// Finding the data folder beside the executable or in its installed share folder.
#include "pflib/sdl/data_root.h"

#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>

#include <filesystem>
#include <system_error>

namespace sdlbackend {

namespace {

bool HoldsData(const std::filesystem::path& folder) {
    // The error_code overloads return false for a missing or unreadable path instead of throwing,
    // so the search just moves on.
    std::error_code error;
    return std::filesystem::is_directory(folder, error) &&
           std::filesystem::is_regular_file(folder / kDataMarker, error);
}

} // namespace

std::string FindDataRoot(const std::string& exeDir) {
    if (!exeDir.empty()) {
        const std::filesystem::path base(exeDir);
        for (const std::filesystem::path& candidate : {base / "data", base / ".." / "share" / "vorpelund"}) {
            if (HoldsData(candidate)) {
                // Normalising is purely textual: from /usr/bin the second candidate
                // /usr/bin/../share/vorpelund comes back as /usr/share/vorpelund.
                return candidate.lexically_normal().string();
            }
        }
    }
    // An empty exeDir comes straight here.
    return HoldsData(".") ? "." : "";
}

std::string ExecutableDir() {
    std::string dir;
    if (char* base = SDL_GetBasePath()) {
        dir = base;
        // SDL hands over ownership of the string, so it is freed once copied.
        SDL_free(base);
        return dir;
    }
    std::error_code error;
    // Linux's link to the running binary; where it cannot be read, the result is "".
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.parent_path().string();
}

} // namespace sdlbackend
