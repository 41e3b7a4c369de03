// Push buttons: hover and press states, the click message, the closing button and the button's drawing.
#include "menu/menu_button.h"

#include "config/parse_reader.h"
#include "menu/menu_button_style.h"
#include "menu/menu_manager.h"
#include "menu/menu_wnd.h"
#include "render/draw_lines.h"
#include "render/text_draw.h"

namespace {

const TColor kWhite = {1.0f, 1.0f, 1.0f, 1.0f};
// Centred both ways on the anchor.
constexpr int kCaptionAlign = kAlignHCenter | kAlignVCenter;
constexpr float kDimmedAlpha = 0.4f;

} // namespace

bool nsMenuButton::Load(nsParseReader* reader) {
    // A type registered with a style of another class would draw garbage: such a control is dropped.
    if (!nsMenuControl::Load(reader) || !dynamic_cast<nsMenuButtonStyle*>(style)) {
        return false;
    }
    const TVec2 size = ButtonStyle()->upImage.texSize;
    textAnchor = {pos.x + size.x / 2.0f, pos.y + size.y / 2.0f};
    area = {0.0f, 0.0f, size.x, size.y};
    const char* caption = SelectKey(reader, "text") ? GetString(reader) : nullptr;
    text = caption ? caption : "noname";
    close = SelectKey(reader, "close") && GetFloat(reader) != 0.0f;
    return true;
}

nsMenuButtonStyle* nsMenuButton::ButtonStyle() const {
    return static_cast<nsMenuButtonStyle*>(style);
}

void nsMenuButton::OnMouseUp(float x, float y) {
    pressed = false;
    if (!HitTest(x, y) || dimmed) {
        return;
    }
    if (owner) {
        owner->OnControlMessage(this, "button_click");
        // Closes whatever window is on top, which is normally this button's own.
        if (close) {
            if (nsMenuManager* menus = nsMenuManager::Get()) {
                menus->CloseMenu();
            }
        }
    }
    PlaySound(ButtonStyle()->downSound);
}

void nsMenuButton::OnMouseDown(float /*x*/, float /*y*/) {
    pressed = true;
}

void nsMenuButton::OnMouseEnter() {
    hover = true;
    if (!dimmed) {
        PlaySound(ButtonStyle()->overSound);
    }
}

void nsMenuButton::OnMouseLeave() {
    hover = false;
}

bool nsMenuButton::HitTest(float x, float y) {
    return area.Contains(pos, x, y);
}

void nsMenuButton::Update(float /*frameTime*/) {}

void nsMenuButton::Draw() {
    nsMenuButtonStyle* look = ButtonStyle();
    // Pressed with the pointer away shows the normal image: letting go there is no click.
    nsImageView* image = &look->upImage;
    if (dimmed) {
        // Still seen where it waits, but clearly not to be pressed.
        const TColor faded = {1.0f, 1.0f, 1.0f, kDimmedAlpha};
        TColor caption = look->textColor;
        caption.a *= kDimmedAlpha;
        image->DrawAt(image->texSize, faded, pos, 0.0f);
        DrawTextAligned(kCaptionAlign, look->font, look->textScale, text.c_str(), textAnchor, caption);
        return;
    }
    if (hover && pressed) {
        image = &look->downImage;
    } else if (hover) {
        image = &look->overImage;
    }
    image->DrawAt(image->texSize, kWhite, pos, 0.0f);
    DrawTextAligned(kCaptionAlign, look->font, look->textScale, text.c_str(), textAnchor, look->textColor);
}

void nsMenuButton::DrawDebug() {
    DrawCross(pos, {1.0f, 0.0f, 0.0f, 1.0f}, 8.0f);
    DrawCross(textAnchor, {0.0f, 1.0f, 0.0f, 1.0f}, 8.0f);
    DrawRectOutline(area.left, area.top, area.right, area.bottom, pos);
}
