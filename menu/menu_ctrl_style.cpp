// The base control style and the readers its subclasses share.
#include "menu/menu_ctrl_style.h"

#include "config/parse_reader.h"
#include "render/font_manager.h"
#include "render/image_view.h"

// Reads a style block's id and gives subclasses helpers for images, fonts and sounds, in which a
// missing key or block is an ordinary outcome that does not fail the style.
nsMenuCtrlStyle::~nsMenuCtrlStyle() = default;

bool nsMenuCtrlStyle::Load(nsParseReader* reader) {
    const char* name = SelectKey(reader, "id") ? GetString(reader) : nullptr;
    id = name ? name : "none";
    return true;
}

bool nsMenuCtrlStyle::LoadImage(nsParseReader* reader, const char* blockName, nsImageView& view) {
    if (!EnterBlock(reader, blockName)) {
        return false;
    }
    view.Load(reader);
    // The block entered above has to be left again, so that later keys are looked up in the
    // style's own block.
    LeaveBlock(reader);
    return true;
}

nsFont* nsMenuCtrlStyle::LoadFont(nsParseReader* reader) {
    const char* name = SelectKey(reader, "font") ? GetString(reader) : nullptr;
    return name ? GetFont(name) : nullptr;
}

TSoundRef nsMenuCtrlStyle::LoadSound(nsParseReader* reader, const char* keyName) {
    const char* name = SelectKey(reader, keyName) ? GetString(reader) : nullptr;
    return TSound::Get(name ? name : "", true, -1);
}
