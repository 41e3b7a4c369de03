// The in-process game runner of the application tests.
#include "game_run.h"

#include "app/game_main.h"
#include "game/menu_help.h"
#include "game/menu_ingame.h"
#include "menu/menu_manager.h"
#include "particles/rand_float.h"
#include "pflib/headless/headless.h"
#include "tests/support/player_click.h"

#include <cstring>

// These settings outlive a single run, so each is put back here; otherwise a test could depend on
// the ones before it.
GameRun::GameRun() {
    headless::Reset();
    TFile::SetDataRoot(VORPELUND_DATA_DIR);
    ResetGameRand();
    gShowHelpOnNewGame = true;
}

GameRun::~GameRun() {
    headless::Reset();
}

void GameRun::Event(int32_t type, int32_t x, int32_t y, int32_t key, uint32_t dtMs) {
    // The empty action is what marks the step as an event for Run.
    steps.push_back(Step{MakeEventStep(type, x, y, key, dtMs), {}});
}

void GameRun::Frames(int count, uint32_t dtMs) {
    for (int i = 0; i < count; ++i) {
        Event(TEvent::kFrame, 0, 0, 0, dtMs);
    }
}

void GameRun::Click(int32_t x, int32_t y) {
    PlayerClick(x, y, [this](int32_t type, int32_t px, int32_t py) { Event(type, px, py); });
}

void GameRun::Do(std::function<void()> action) {
    Step step;
    step.action = std::move(action);
    steps.push_back(std::move(step));
}

void GameRun::Run() {
    clockMs = startMs;
    headless::SetTime(startMs);
    headless::SetEventSource([this](TEvent& event, bool& timed, uint32_t& atMs) {
        // Leading actions run when the game asks for its next event, so they see the state the
        // previous one left and take no game time.
        while (!steps.empty() && steps.front().action) {
            auto action = std::move(steps.front().action);
            // Removed before it is called, so an action may itself queue steps at the end.
            steps.pop_front();
            action();
        }
        if (steps.empty()) {
            return false;
        }
        // The clock moves before delivery: from 1000, a first event with 16 ms arrives at 1016.
        clockMs += steps.front().dtMs;
        event = steps.front().event;
        steps.pop_front();
        timed = true;
        atMs = clockMs;
        return true;
    });
    // If the game quits early, the steps still queued never run.
    GameMain(TPlatform::GetInstance(), "");
}

nsMenuWnd* FindWindow(const char* id) {
    nsMenuManager* menus = nsMenuManager::Get();
    if (!menus) {
        return nullptr;
    }
    // Covers loaded windows, not just those on the stack.
    for (auto& window : menus->windows) {
        if (window->id == id) {
            return window.Get();
        }
    }
    return nullptr;
}

nsMenuInGame* InGame() {
    return static_cast<nsMenuInGame*>(FindWindow("IDM_INGAME"));
}

std::string TopId() {
    nsMenuManager* menus = nsMenuManager::Get();
    nsMenuWnd* top = menus ? menus->GetTopMenu() : nullptr;
    return top ? top->id.std() : "none";
}

std::string TextOf(nsMenuWnd* window, const char* textId) {
    // Accepts a null window, so a FindWindow result can be passed unchecked.
    nsStaticText* text = window ? window->FindText(textId) : nullptr;
    return text ? text->text.std() : "<none>";
}

void SetBoard(std::initializer_list<const char*> rows) {
    nsBoard& board = InGame()->board;
    // With 18 rows on the board, two given rows start at row 16 and end at 17.
    int r = nsBoard::kRows - static_cast<int>(rows.size());
    for (int row = 0; row < nsBoard::kRows; ++row) {
        for (int column = 0; column < nsBoard::kColumns; ++column) {
            board.At(column, row).kind = -1;
        }
    }
    for (const char* line : rows) {
        // A short string leaves the rest of its row empty, as cleared above.
        for (int column = 0; column < nsBoard::kColumns && line[column]; ++column) {
            board.At(column, r).kind = line[column] == '.' ? -1 : line[column] - 'a';
        }
        ++r;
    }
}

// Each row takes kColumns + 1 characters with its newline, so with 16 columns row 17 starts at 17
// * 17 = 289.
std::string BoardRows() {
    std::string out;
    nsBoard& board = InGame()->board;
    for (int row = 0; row < nsBoard::kRows; ++row) {
        for (int column = 0; column < nsBoard::kColumns; ++column) {
            const int kind = board.At(column, row).kind;
            out += kind < 0 ? '.' : char('a' + kind);
        }
        out += '\n';
    }
    return out;
}
