// The process entry: hands control to the engine, which runs the game.
#include "app/game_main.h"
#include "app/pflib.h"

#include <string>

int main(int argc, char** argv) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        commandLine += (i > 1 ? " " : "");
        commandLine += argv[i];
    }
    PlayFirstExec(nullptr, nullptr, commandLine.c_str(), 1, GameMain, false);
    return 0;
}
