// The help screen's "don't show again" box.
#include "game/menu_help.h"

#include "menu/menu_check.h"
#include "menu/menu_control.h"

#include <cstring>

bool gShowHelpOnNewGame = true;

bool nsMenuHelp::OnControlMessage(nsMenuControl* control, const char* /*message*/) {
    if (!control || control->id != "ID_DONTSHOW") {
        return false;
    }
    // The box reports before it flips, so its state here is the one before the click: ticking an
    // unticked box stops the help, unticking brings it back.
    nsMenuControl* box = FindControl("ID_DONTSHOW", "simple_check");
    if (!box) {
        return false;
    }
    gShowHelpOnNewGame = static_cast<nsMenuCheck*>(box)->checked;
    return true;
}
