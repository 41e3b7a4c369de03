// Hover, press and release, the state image and the sounds shared by push buttons and check boxes.
#include "menu/menu_pressable.h"

#include "config/parse_reader.h"
#include "menu/menu_button_style.h"
#include "render/text_draw.h"

bool nsMenuPressable::LoadPressable(nsParseReader* reader) {
    // A type registered with a style of another class would draw garbage: such a control is dropped.
    if (!nsMenuControl::Load(reader) || !dynamic_cast<nsMenuButtonStyle*>(style)) {
        return false;
    }
    const TVec2 size = PressStyle()->upImage.texSize;
    area = {0.0f, 0.0f, size.x, size.y};
    const char* given = SelectKey(reader, "text") ? GetString(reader) : nullptr;
    text = given ? given : mNoText;
    return true;
}

nsMenuButtonStyle* nsMenuPressable::PressStyle() const {
    return static_cast<nsMenuButtonStyle*>(style);
}

void nsMenuPressable::OnMouseUp(float x, float y) {
    pressed = false;
    if (!HitTest(x, y) || !Answers()) {
        return;
    }
    OnClick();
    PlaySound(PressStyle()->downSound);
}

void nsMenuPressable::OnMouseDown(float /*x*/, float /*y*/) {
    pressed = true;
}

void nsMenuPressable::OnMouseEnter() {
    hover = true;
    if (Answers()) {
        PlaySound(PressStyle()->overSound);
    }
}

void nsMenuPressable::OnMouseLeave() {
    hover = false;
}

bool nsMenuPressable::HitTest(float x, float y) {
    return area.Contains(pos, x, y);
}

void nsMenuPressable::Update(float /*frameTime*/) {}

nsImageView* nsMenuPressable::StateImage() const {
    nsMenuButtonStyle* look = PressStyle();
    if (hover && pressed) {
        return &look->downImage;
    }
    return hover ? &look->overImage : &look->upImage;
}

void nsMenuPressable::DrawStateImage() const {
    nsImageView* image = StateImage();
    image->DrawAt(image->texSize, {1.0f, 1.0f, 1.0f, 1.0f}, pos, 0.0f);
}

void nsMenuPressable::DrawText(int align, const TColor& color) const {
    const nsMenuButtonStyle* look = PressStyle();
    DrawTextAligned(align, look->font, look->textScale, text.c_str(), textAnchor, color);
}
