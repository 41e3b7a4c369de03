// Press and release, the state image, the down sound and the text shared by push buttons and check boxes.
#include "menu/menu_pressable.h"

#include "config/parse_reader.h"
#include "menu/menu_button_style.h"
#include "render/text_draw.h"

// Turns a press and its release into a single OnClick and picks the image shown meanwhile.
// LoadPressable has to succeed first: its type check is what makes the unchecked cast in
// PressStyle valid for the sound, image and text code. The pressed flag and the inherited hover
// together choose the image.
bool nsMenuPressable::LoadPressable(nsParseReader* reader) {
    if (!LoadArea(reader) || !dynamic_cast<nsMenuButtonStyle*>(style)) {
        return false;
    }
    const char* given = SelectKey(reader, "text") ? GetString(reader) : nullptr;
    text = given ? given : mNoText;
    return true;
}

nsMenuButtonStyle* nsMenuPressable::PressStyle() const {
    return static_cast<nsMenuButtonStyle*>(style);
}

void nsMenuPressable::OnMouseUp(float x, float y) {
    pressed = false;
    // Answers is asked at the release, not at the press, so a control that began to wait while
    // held down does not click.
    if (!HitTest(x, y) || !Answers()) {
        return;
    }
    OnClick();
    // The style is read from this object after OnClick, so the click handler must not destroy the
    // control.
    PlaySound(PressStyle()->downSound);
}

void nsMenuPressable::OnMouseDown(float /*x*/, float /*y*/) {
    pressed = true;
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
