// vorpelund-check DATA_DIR: reports every problem in the game's data that the game itself would hide.
#include "app/pflib.h"
#include "tools/check/check_data.h"

#include <filesystem>
#include <iostream>

// Runs the data check as a command: it tests the single argument, points the engine's files at
// that folder, has CheckGameData fill a report and turns this into text and an exit status. The
// data root must be set before the check, because files are named relative to it. Findings go to
// standard output and the totals to standard error, so a redirected list holds problems only.
int main(int argc, char** argv) {
    // The count is tested first, so argv[1] is read only when it exists.
    if (argc != 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
        std::cerr
            << "usage: vorpelund-check DATA_DIR\n"
               "Reads the game's data folder as the game does and prints each problem as file:line: "
               "message.\n"
               "Errors: a file the game needs is missing or broken (the style file, the menu files, the "
               "effect files, fonts/default.txt, the board's textures and sounds, the ids the screens "
               "need), or a data file names something the game can not read.\n"
               "Warnings (\"file:line: warning: message\"): data the game plays all the same: a sharper "
               "texture or font variant (name@2x.png, name@3x.png) missing or of the wrong size, and "
               "the files of the game's own additions (textures/speaker.png, sounds/refuse.ogg, the "
               "speaker's style and control) missing or broken.\n"
               "Exit status: 0 when there is no error (warnings are counted on stderr), 1 when there "
               "are errors, 2 on a usage error.\n";
        return 2;
    }
    const std::string folder = argv[1];
    std::error_code error;
    // With an error code given, a path that is missing or can not be examined returns false and
    // does not throw, so it ends in the same message.
    if (!std::filesystem::is_directory(folder, error)) {
        std::cerr << "vorpelund-check: " << folder << ": not a folder\n";
        return 2;
    }
    TFile::SetDataRoot(folder);
    nsCheckReport report;
    CheckGameData(report);
    report.Print(std::cout, folder);
    const size_t errors = report.Errors();
    const size_t warnings = report.Warnings();
    if (errors + warnings > 0) {
        std::cerr << "vorpelund-check: " << errors << " error" << (errors == 1 ? "" : "s") << " and "
                  << warnings << " warning" << (warnings == 1 ? "" : "s") << " in " << folder << "\n";
    }
    return errors > 0 ? 1 : 0;
}
