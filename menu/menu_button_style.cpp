// Reading a button style block.
#include "menu/menu_button_style.h"

// Extends the text style's loading: only the base can fail, and a missing image block is ignored.
bool nsMenuButtonStyle::Load(nsParseReader* reader) {
    if (!nsMenuTextStyle::Load(reader)) {
        return false;
    }
    LoadImage(reader, "img_down", downImage);
    downSound = LoadSound(reader, "sound_down");
    return true;
}
