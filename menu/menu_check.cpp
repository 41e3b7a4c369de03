// Check boxes: hover and press states, the click that flips the box, and its drawing.
#include "menu/menu_check.h"

#include "config/parse_reader.h"
#include "menu/menu_check_style.h"
#include "menu/menu_wnd.h"
#include "render/text_draw.h"

namespace {

const TColor kWhite = {1.0f, 1.0f, 1.0f, 1.0f};
// Left-aligned, vertically centred on the anchor.
constexpr int kLabelAlign = kAlignLeft | kAlignVCenter;

} // namespace

bool nsMenuCheck::Load(nsParseReader* reader) {
    if (!nsMenuControl::Load(reader) || !dynamic_cast<nsMenuCheckStyle*>(style)) {
        return false;
    }
    const char* label = SelectKey(reader, "text") ? GetString(reader) : nullptr;
    text = label ? label : "nolabel";
    const float margin = ReadFloat(reader, "text_margin", 0.0f);
    const TVec2 size = CheckStyle()->upImage.texSize;
    textAnchor = {pos.x + size.x + margin, pos.y + size.y / 2.0f};
    area = {0.0f, 0.0f, size.x, size.y};
    return true;
}

nsMenuCheckStyle* nsMenuCheck::CheckStyle() const {
    return static_cast<nsMenuCheckStyle*>(style);
}

void nsMenuCheck::OnMouseUp(float x, float y) {
    pressed = false;
    if (!HitTest(x, y)) {
        return;
    }
    // The receiver sees the state from before the click.
    if (owner) {
        owner->OnControlMessage(this, "check_click");
    }
    checked = !checked;
    PlaySound(CheckStyle()->downSound);
}

void nsMenuCheck::OnMouseDown(float /*x*/, float /*y*/) {
    pressed = true;
}

void nsMenuCheck::OnMouseEnter() {
    hover = true;
    PlaySound(CheckStyle()->overSound);
}

void nsMenuCheck::OnMouseLeave() {
    hover = false;
}

bool nsMenuCheck::HitTest(float x, float y) {
    return area.Contains(pos, x, y);
}

void nsMenuCheck::Update(float /*frameTime*/) {}

void nsMenuCheck::Draw() {
    nsMenuCheckStyle* look = CheckStyle();
    nsImageView* box = &look->upImage;
    if (hover && pressed) {
        box = &look->downImage;
    } else if (hover) {
        box = &look->overImage;
    }
    box->DrawAt(box->texSize, kWhite, pos, 0.0f);
    if (checked) {
        look->checkImage.DrawAt(look->checkImage.texSize, kWhite, pos, 0.0f);
    }
    DrawTextAligned(kLabelAlign, look->font, look->textScale, text.c_str(), textAnchor, look->textColor);
}

void nsMenuCheck::DrawDebug() {}
