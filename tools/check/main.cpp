// vorpelund-check DATA_DIR: reports every problem in the game's data that the game itself would hide.
#include "app/pflib.h"
#include "tools/check/check_data.h"

#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
        std::cerr << "usage: vorpelund-check DATA_DIR\n"
                     "Reads the game's data folder as the game does and prints each problem as file:line: "
                     "message.\nExit status: 0 when there is none, 1 when there are problems, 2 on a usage "
                     "error.\n";
        return 2;
    }
    const std::string folder = argv[1];
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        std::cerr << "vorpelund-check: " << folder << ": not a folder\n";
        return 2;
    }
    TFile::SetDataRoot(folder);
    nsCheckReport report;
    CheckGameData(report);
    report.Print(std::cout, folder);
    if (!report.Empty()) {
        std::cerr << "vorpelund-check: " << report.Problems().size() << " problem"
                  << (report.Problems().size() == 1 ? "" : "s") << " in " << folder << "\n";
        return 1;
    }
    return 0;
}
