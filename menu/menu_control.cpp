// The base control: the keys every control block carries and its style lookup.
#include "menu/menu_control.h"

#include "config/parse_reader.h"
#include "menu/menu_manager.h"

// Gives controls their common loading step: id, style and position come from the block, and the
// style is looked up by the control's type name together with the style id.
nsMenuControl::~nsMenuControl() = default;

bool nsMenuControl::Load(nsParseReader* reader) {
    const char* name = SelectKey(reader, "id") ? GetString(reader) : nullptr;
    id = name ? name : "noid";

    const char* styleName = SelectKey(reader, "style") ? GetString(reader) : nullptr;
    const str styleId = styleName ? styleName : "noid";
    nsMenuManager* menus = nsMenuManager::Get();
    // typeName must be stamped before this, or the lookup runs with "base_ctrl".
    style = menus ? menus->FindStyle(typeName.c_str(), styleId.c_str()) : nullptr;
    if (!style) {
        return false;
    }

    const float origin[2] = {0.0f, 0.0f};
    ReadVector2(reader, "pos", &pos.x, &pos.y, origin);
    return true;
}

void nsMenuControl::PlaySound(const TSoundRef& sound) {
    if (sound) {
        sound->Play(false);
    }
}
