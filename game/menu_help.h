// The help screen: shown over the board at start and, unless the player opts out, at every new game.
#pragma once

#include "menu/menu_wnd.h"

// Whether "New game" shows the help again; true at start-up, kept only in memory.
extern bool gShowHelpOnNewGame;

class nsMenuHelp : public nsMenuWnd {
  public:
    explicit nsMenuHelp(const char* windowId) : nsMenuWnd(windowId) {}
    bool OnControlMessage(nsMenuControl* control, const char* message) override;
};
