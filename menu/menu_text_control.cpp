// The area, hover and over sound shared by buttons, check boxes and edit fields.
#include "menu/menu_text_control.h"

#include "menu/menu_text_style.h"

bool nsMenuTextControl::LoadArea(nsParseReader* reader) {
    // A type registered with a style of another class would draw garbage: such a control is dropped.
    if (!nsMenuControl::Load(reader) || !dynamic_cast<nsMenuTextStyle*>(style)) {
        return false;
    }
    const TVec2 size = TextStyle()->upImage.texSize;
    area = {0.0f, 0.0f, size.x, size.y};
    return true;
}

nsMenuTextStyle* nsMenuTextControl::TextStyle() const {
    return static_cast<nsMenuTextStyle*>(style);
}

void nsMenuTextControl::OnMouseEnter() {
    hover = true;
    if (Answers()) {
        PlaySound(TextStyle()->overSound);
    }
}

void nsMenuTextControl::OnMouseLeave() {
    hover = false;
}

bool nsMenuTextControl::HitTest(float x, float y) {
    return area.Contains(pos, x, y);
}
