// Helpers of the replay tests: play a script in-process, read its dumps back, find moves on a board.
#pragma once

#include <string>
#include <vector>

// One dump as the runner printed it.
struct GameDump {
    std::vector<std::string> board; // 18 rows of 16 cells, top row first
    int score = -1;
    std::string time;
    std::string top;
    int flying = -1;

    int EmptyCells() const;
};

// Plays the script through the game over the build's data; the dumps' text. A malformed script fails
// the calling test.
std::string PlayText(const std::string& script);
// The same, read back; a dump not in the runner's format fails the calling test.
std::vector<GameDump> Play(const std::string& script);
std::vector<GameDump> ParseDumps(const std::string& text);

// A group of three or more on a dump's board: the cell to click and the group's size (0: none left).
struct Move {
    int column = 0;
    int row = 0;
    int size = 0;
};
// The largest group, the first found among equals (top row first, left to right).
Move LargestGroup(const std::vector<std::string>& board);

// The centre of a cell in window pixels.
int CellX(int column);
int CellY(int row);

// Script lines of a click as a player makes it from ms on: onto the point, one pixel further (the first
// move lets go of a control hovered before, the second finds the one under the pointer), press, release.
// Takes 60 ms.
std::string ClickAt(unsigned long long ms, int x, int y);

// The help screen's "Play" button and the panel's "New game" and "Exit" buttons, from their menu files.
inline constexpr int kHelpPlayX = 430;
inline constexpr int kHelpPlayY = 352;
inline constexpr int kNewGameX = 533;
inline constexpr int kNewGameY = 189;
inline constexpr int kExitX = 533;
inline constexpr int kExitY = 315;
