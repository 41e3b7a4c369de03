// Check boxes: the click that flips the box, and its drawing with the check mark.
#include "menu/menu_check.h"

#include "config/parse_reader.h"
#include "menu/menu_check_style.h"
#include "menu/menu_wnd.h"
#include "render/text_draw.h"

namespace {

// Left-aligned, vertically centred on the anchor.
constexpr int kLabelAlign = kAlignLeft | kAlignVCenter;

} // namespace

bool nsMenuCheck::Load(nsParseReader* reader) {
    if (!LoadPressable(reader) || !dynamic_cast<nsMenuCheckStyle*>(style)) {
        return false;
    }
    const float margin = ReadFloat(reader, "text_margin", 0.0f);
    textAnchor = {pos.x + area.right + margin, pos.y + area.bottom / 2.0f};
    return true;
}

nsMenuCheckStyle* nsMenuCheck::CheckStyle() const {
    return static_cast<nsMenuCheckStyle*>(style);
}

void nsMenuCheck::OnClick() {
    if (owner) {
        owner->OnControlMessage(this, "check_click");
    }
    checked = !checked;
}

void nsMenuCheck::Draw() {
    nsMenuCheckStyle* look = CheckStyle();
    DrawStateImage();
    if (checked) {
        look->checkImage.DrawAt(look->checkImage.texSize, {1.0f, 1.0f, 1.0f, 1.0f}, pos, 0.0f);
    }
    DrawText(kLabelAlign, look->textColor);
}

void nsMenuCheck::DrawDebug() {}
