// Reading a check box style block.
#include "menu/menu_check_style.h"

bool nsMenuCheckStyle::Load(nsParseReader* reader) {
    if (!nsMenuButtonStyle::Load(reader)) {
        return false;
    }
    LoadImage(reader, "img_check", checkImage);
    return true;
}
