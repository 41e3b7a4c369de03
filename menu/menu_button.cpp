// Push buttons: the click message, the closing button, the dimmed look and the button's drawing.
#include "menu/menu_button.h"

#include "config/parse_reader.h"
#include "menu/menu_button_style.h"
#include "menu/menu_manager.h"
#include "menu/menu_wnd.h"
#include "render/draw_lines.h"
#include "render/text_draw.h"

namespace {

// Centred both ways on the anchor.
constexpr int kCaptionAlign = kAlignHCenter | kAlignVCenter;
constexpr float kDimmedAlpha = 0.4f;

} // namespace

bool nsMenuButton::Load(nsParseReader* reader) {
    if (!LoadPressable(reader)) {
        return false;
    }
    textAnchor = {pos.x + area.right / 2.0f, pos.y + area.bottom / 2.0f};
    close = SelectKey(reader, "close") && GetFloat(reader) != 0.0f;
    return true;
}

void nsMenuButton::OnClick() {
    if (!owner) {
        return;
    }
    owner->OnControlMessage(this, "button_click");
    // Closes whatever window is on top, which is normally this button's own.
    if (close) {
        if (nsMenuManager* menus = nsMenuManager::Get()) {
            menus->CloseMenu();
        }
    }
}

void nsMenuButton::Draw() {
    nsMenuButtonStyle* look = ButtonStyle();
    if (dimmed) {
        // Still seen where it waits, but clearly not to be pressed.
        TColor caption = look->textColor;
        caption.a *= kDimmedAlpha;
        look->upImage.DrawAt(look->upImage.texSize, {1.0f, 1.0f, 1.0f, kDimmedAlpha}, pos, 0.0f);
        DrawText(kCaptionAlign, caption);
        return;
    }
    DrawStateImage();
    DrawText(kCaptionAlign, look->textColor);
}

void nsMenuButton::DrawDebug() {
    DrawCross(pos, {1.0f, 0.0f, 0.0f, 1.0f}, 8.0f);
    DrawCross(textAnchor, {0.0f, 1.0f, 0.0f, 1.0f}, 8.0f);
    DrawRectOutline(area.left, area.top, area.right, area.bottom, pos);
}
