// Printing the running game's board, score, clock, top screen and flying numbers.
#include "tools/replay/replay_dump.h"

#include "game/game_state.h"
#include "game/menu_ingame.h"
#include "menu/menu_manager.h"
#include "menu/menu_wnd.h"

namespace replay {

namespace {

// Reads the live game through its menu manager and prints a snapshot as lines of text, changing
// nothing. WriteDump looks up the in-game screen once and takes the board, clock and flying
// numbers from it, while the score is a global and the top window comes from the manager, so those
// two print without that screen as well.
nsMenuInGame* FindInGame() {
    nsMenuManager* menus = nsMenuManager::Get();
    if (!menus) {
        return nullptr;
    }
    for (const nsSmartPtr<nsMenuWnd>& window : menus->windows) {
        if (window.Get() && window->id == "IDM_INGAME") {
            // A window with this id but another class gives null, and the search ends there.
            return dynamic_cast<nsMenuInGame*>(window.Get());
        }
    }
    return nullptr;
}

char CellChar(const nsCell& cell) {
    if (cell.IsEmpty()) {
        return '.';
    }
    // Kind 2 prints as 'c'; a kind below 0 or above 25 has no letter and prints as '?'.
    return cell.kind >= 0 && cell.kind < 26 ? static_cast<char>('a' + cell.kind) : '?';
}

// Walks the linked list of active numbers, so an empty list gives 0.
int FlyingCount(const nsScoreEffects& effects) {
    int count = 0;
    for (const nsFlyingScore* score = effects.active; score; score = score->next) {
        ++count;
    }
    return count;
}

} // namespace

void WriteDump(std::ostream& out) {
    nsMenuInGame* inGame = FindInGame();
    if (inGame) {
        out << "board\n";
        for (int row = 0; row < nsBoard::kRows; ++row) {
            for (int column = 0; column < nsBoard::kColumns; ++column) {
                out << CellChar(inGame->board.At(column, row));
            }
            out << '\n';
        }
    } else {
        out << "board none\n";
    }
    out << "score " << gScore << '\n';

    const nsStaticText* time = inGame ? inGame->FindText("IDT_TIME") : nullptr;
    out << "time " << (time ? time->text.c_str() : "none") << '\n';

    nsMenuManager* menus = nsMenuManager::Get();
    // Asked for apart from inGame, since another window may lie on top of that screen.
    const nsMenuWnd* top = menus ? menus->GetTopMenu() : nullptr;
    out << "top " << (top ? top->id.c_str() : "none") << '\n';

    out << "flying " << (inGame ? FlyingCount(inGame->scoreEffects) : 0) << '\n';
    out << "end\n";
}

} // namespace replay
