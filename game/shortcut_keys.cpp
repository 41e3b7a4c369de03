// The shortcuts: each does what its button does, wherever that button is.
#include "game/shortcut_keys.h"

#include "app/pflib.h"
#include "game/menu_ingame.h"
#include "menu/key_state.h"
#include "menu/menu_control.h"
#include "menu/menu_manager.h"
#include "menu/menu_wnd.h"

#include <algorithm>

namespace {

// The in-game screen's "New game" button, pressed once the screens over it are closed, so that the
// help comes back on top as after a click on it. A game under way is not thrown away by one chord: the
// first Ctrl+N only puts the keys on "New game", where Enter or a second Ctrl+N presses it.
bool NewGame(nsMenuManager& menus) {
    const auto inGame = std::find_if(menus.stack.begin(), menus.stack.end(),
                                     [](const nsMenuWnd* window) { return window->id == "IDM_INGAME"; });
    if (inGame == menus.stack.end()) {
        return false;
    }
    nsMenuWnd* screen = *inGame;
    nsMenuControl* button = screen->FindControl("ID_NEW", "simple_button");
    if (!button || screen->pressed) {
        return false;
    }
    while (menus.GetTopMenu() != screen) {
        menus.CloseMenu();
    }
    auto* game = dynamic_cast<nsMenuInGame*>(screen);
    if (game && game->GameUnderWay() && !(screen->keyFocus && screen->hovered == button)) {
        // The keys leave the board for the button, as with Tab.
        game->view.HideCursor();
        return screen->FocusControl(button);
    }
    return screen->ClickControl(button);
}

// The in-game screen when it or the score screen over it is on top: where a move can be taken back.
nsMenuInGame* UndoScreen(nsMenuManager& menus) {
    nsMenuWnd* top = menus.GetTopMenu();
    if (!top || (top->id != "IDM_INGAME" && top->id != "IDM_SCORE")) {
        return nullptr;
    }
    for (nsMenuWnd* window : menus.stack) {
        if (window->id == "IDM_INGAME") {
            return window->pressed ? nullptr : dynamic_cast<nsMenuInGame*>(window);
        }
    }
    return nullptr;
}

} // namespace

bool HandleShortcutKey(int32_t key) {
    if (gKeyState.IsRepeat()) {
        return false;
    }
    const bool control = gKeyState.Control() && !gKeyState.Alt();
    if (control && key == 'Q') {
        // What the "Exit" button does.
        TPlatform::GetInstance()->Exit(0);
        return true;
    }
    nsMenuManager* menus = nsMenuManager::Get();
    if (!menus) {
        return false;
    }
    nsMenuWnd* top = menus->GetTopMenu();
    if (top && top->TakesTyping()) {
        return false;
    }
    if (control && key == 'N') {
        return NewGame(*menus);
    }
    const bool redo = control && ((key == 'Z' && gKeyState.Shift()) || key == 'Y');
    const bool undo = !redo && ((control && key == 'Z') ||
                                (key == TEvent::kBackspace && !gKeyState.Control() && !gKeyState.Alt()));
    if (undo || redo) {
        nsMenuInGame* screen = UndoScreen(*menus);
        if (!screen) {
            return false;
        }
        undo ? screen->Undo() : screen->Redo();
        return true;
    }
    if (key == TEvent::kF1 && !control) {
        if (!top || top->id != "IDM_HELP") {
            menus->OpenMenu("IDM_HELP");
        }
        return true;
    }
    return false;
}
