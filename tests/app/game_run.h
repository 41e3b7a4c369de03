// Runs the whole game in-process on the headless backend, through a script of events and checks.
#pragma once

#include "app/pflib.h"
#include "menu/menu_wnd.h"
#include "tests/support/event_step.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

class nsMenuInGame;

class GameRun {
  public:
    // A clean headless engine over the build's data, the game's draws from their start, help at new games.
    GameRun();
    ~GameRun();

    // Queues one event, taken dtMs after the one before.
    void Event(int32_t type, int32_t x = 0, int32_t y = 0, int32_t key = 0, uint32_t dtMs = 16);
    // Queues frame events.
    void Frames(int count, uint32_t dtMs = 16);
    // A click as the player makes it: two steps onto the point, then press and release there.
    void Click(int32_t x, int32_t y);
    // Queues a check or change, run after every event queued before it has had its frame.
    void Do(std::function<void()> action);
    // Runs GameMain over the queued script; the game ends when the script does.
    void Run();

    uint32_t startMs = 1000;

  private:
    // An event, or (with an action) a check run between events.
    struct Step : EventStep {
        std::function<void()> action;
    };
    std::deque<Step> steps;
    uint32_t clockMs = 0;
};

// The running game's pieces, valid while GameMain runs (inside Do).
nsMenuInGame* InGame();
nsMenuWnd* FindWindow(const char* id);
std::string TopId();
// Text of a static text of a window, or "<none>".
std::string TextOf(nsMenuWnd* window, const char* textId);
// Puts kinds on the in-game board: the rows given end at the bottom row; '.' empty, 'a', 'b', 'c' the kinds;
// the rows above them are empty.
void SetBoard(std::initializer_list<const char*> rows);
// Cells of the board as such rows.
std::string BoardRows();
