// vorpelund-replay: plays an event script through the game without a window and prints its state.
#include "tools/replay/data_dir.h"
#include "tools/replay/replay_run.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return replay::ReplayMain(args, replay::FindGameData(replay::ProgramDir()), std::cin, std::cout,
                              std::cerr);
}
