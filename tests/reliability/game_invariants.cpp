// Counting the pools through their lists and walking the board, as the game's rules promise them.
#include "tests/reliability/game_invariants.h"

#include "game/board.h"
#include "game/game_state.h"
#include "game/menu_ingame.h"
#include "menu/menu_manager.h"
#include "particles/part_manager.h"

#include <cstring>

namespace {

// Counts a list up to one past its size, so that a cycle shows as too many instead of hanging.
template <typename T, typename Next> int CountList(const T* head, int limit, Next next) {
    int count = 0;
    // With a limit of 20 a cyclic list stops at 21, which can't add up to 20 with any other count.
    // An empty list counts 0.
    for (const T* item = head; item && count <= limit; item = next(item)) {
        ++count;
    }
    return count;
}

// Searches all the windows, not only the top one, so the game is still found under a dialog. The
// cast relies on the id belonging to this one class.
nsMenuInGame* InGameScreen() {
    nsMenuManager* menus = nsMenuManager::Get();
    if (!menus) {
        return nullptr;
    }
    for (const nsSmartPtr<nsMenuWnd>& window : menus->windows) {
        if (window->id == "IDM_INGAME") {
            return static_cast<nsMenuInGame*>(window.Get());
        }
    }
    return nullptr;
}

// Tells a new game from a score that was wrongly lost. Without the in-game screen there is no
// board, and the answer is false.
bool BoardIsFull() {
    const nsMenuInGame* screen = InGameScreen();
    if (!screen) {
        return false;
    }
    for (int column = 0; column < nsBoard::kColumns; ++column) {
        for (int row = 0; row < nsBoard::kRows; ++row) {
            if (screen->board.At(column, row).IsEmpty()) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

std::string CheckPools() {
    if (gPartManager) {
        // Each record should be in exactly one of the two lists. A lost record makes the sum too
        // small, and one linked twice or a cycle makes it too large.
        const int freeEffects = CountList(gPartManager->FreeEffects(), kMaxEffects,
                                          [](const nsPartEffect* e) { return e->Next(); });
        const int activeEffects = CountList(gPartManager->ActiveEffects(), kMaxEffects,
                                            [](const nsPartEffect* e) { return e->Next(); });
        if (freeEffects + activeEffects != kMaxEffects) {
            return "effects: " + std::to_string(activeEffects) + " in use + " + std::to_string(freeEffects) +
                   " free, not " + std::to_string(kMaxEffects);
        }
        int inUse = 0;
        // This loop has no limit of its own. It ends because a cycle among the active effects has
        // already failed the count above, so the effects must be checked first.
        for (const nsPartEffect* e = gPartManager->ActiveEffects(); e; e = e->Next()) {
            inUse +=
                CountList(e->FirstParticle(), kMaxParticles, [](const nsParticle* p) { return p->next; });
        }
        // Particles in use hang from their effects and have no common list, so they are summed per
        // effect before the free ones are added.
        const int freeParticles = CountList(gPartManager->FreeParticles(), kMaxParticles,
                                            [](const nsParticle* p) { return p->next; });
        if (inUse + freeParticles != kMaxParticles) {
            return "particles: " + std::to_string(inUse) + " in use + " + std::to_string(freeParticles) +
                   " free, not " + std::to_string(kMaxParticles);
        }
    }
    if (const nsMenuInGame* screen = InGameScreen()) {
        const nsScoreEffects& scores = screen->scoreEffects;
        const auto next = [](const nsFlyingScore* s) { return s->next; };
        const int active = CountList(scores.active, nsScoreEffects::kPoolSize, next);
        const int free = CountList(scores.free, nsScoreEffects::kPoolSize, next);
        if (active + free != nsScoreEffects::kPoolSize) {
            return "flying scores: " + std::to_string(active) + " in flight + " + std::to_string(free) +
                   " free, not " + std::to_string(nsScoreEffects::kPoolSize);
        }
    }
    return "";
}

std::string CheckBoardOfInGameScreen() {
    const nsMenuInGame* screen = InGameScreen();
    if (!screen) {
        return "";
    }
    const nsBoard& board = screen->board;
    bool emptyColumnSeen = false;
    for (int column = 0; column < nsBoard::kColumns; ++column) {
        // Rows count downwards from the top, so once a filled cell has been met, every later row
        // of the column must be filled too.
        bool filledAbove = false;
        bool columnEmpty = true;
        for (int row = 0; row < nsBoard::kRows; ++row) {
            const nsCell& cell = board.At(column, row);
            // With 5 kinds, -1 to 4 pass.
            if (cell.kind < -1 || cell.kind >= board.KindCount()) {
                return "cell " + std::to_string(column) + "," + std::to_string(row) + " has kind " +
                       std::to_string(cell.kind);
            }
            if (!cell.IsEmpty()) {
                filledAbove = true;
                columnEmpty = false;
            } else if (filledAbove) {
                return "cell " + std::to_string(column) + "," + std::to_string(row) +
                       " is empty under a filled one";
            }
        }
        // Empty columns may only stand at the right end. Filled, empty, filled is reported at
        // column 2, while filled, empty, empty passes.
        if (!columnEmpty && emptyColumnSeen) {
            return "column " + std::to_string(column) + " holds cells right of an empty column";
        }
        emptyColumnSeen = emptyColumnSeen || columnEmpty;
    }
    return "";
}

// Compares with the values kept from the last call, so one object must follow the game from frame
// to frame. Only the first broken rule is reported, and the score is not looked at once a pool or
// the board has failed.
std::string nsGameInvariants::Check() {
    std::string broken = CheckPools();
    if (broken.empty()) {
        broken = CheckBoardOfInGameScreen();
    }
    const nsMenuInGame* screen = InGameScreen();
    const size_t movesMade = screen ? screen->history.MovesMade() : 0;
    // A fall from 120 to 90 is broken when the move count stays at 7, but passes when it drops to
    // 6, as after an undo. A fall to 0 with a full board passes as a new game, whatever the move
    // count.
    if (broken.empty()) {
        // Only an undo takes points off.
        if (gScore < mLastScore && !(gScore == 0 && BoardIsFull()) && movesMade >= mLastMovesMade) {
            broken = "the score fell from " + std::to_string(mLastScore) + " to " + std::to_string(gScore) +
                     " within a game";
        }
        mLastScore = gScore;
    }
    // Every point credited belongs to a move made and not taken back.
    if (broken.empty() && screen && gScore > screen->history.PointsMade()) {
        // Only an excess is an error; a score below the points of the moves made passes.
        broken = "the score " + std::to_string(gScore) + " is more than the " +
                 std::to_string(screen->history.PointsMade()) + " points of the moves made";
    }
    // Stored last because the score check above needs the previous count, and stored even when a
    // rule broke.
    mLastMovesMade = movesMade;
    return broken;
}
