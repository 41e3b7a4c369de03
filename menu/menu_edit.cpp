// Edit fields: typing and editing keys while hovered, the caret blink, and the field's drawing.
#include "menu/menu_edit.h"

#include "config/parse_reader.h"
#include "menu/menu_edit_style.h"
#include "render/text_draw.h"

namespace {

const TColor kWhite = {1.0f, 1.0f, 1.0f, 1.0f};
// Left-aligned, vertically centred on the anchor.
constexpr int kTextAlign = kAlignLeft | kAlignVCenter;

// Any number outside 1 to 255 (NaN and infinities included) means the longest line; the range is tested
// on the float so that a huge value is never converted to an integer.
int32_t MaxLenFrom(float value) {
    if (!(value >= 1.0f && value < static_cast<float>(nsEditLine::kMaxChars + 1))) {
        return nsEditLine::kMaxChars;
    }
    return static_cast<int32_t>(value);
}

} // namespace

bool nsMenuEdit::Load(nsParseReader* reader) {
    if (!LoadArea(reader) || !dynamic_cast<nsMenuEditStyle*>(style)) {
        return false;
    }
    textAnchor = {pos.x + ReadFloat(reader, "text_margin", 0.0f), pos.y + area.bottom / 2.0f};
    // The limit comes first, so the initial text is cut to it.
    line.maxLen = MaxLenFrom(ReadFloat(reader, "max_len", static_cast<float>(kDefaultMaxLen)));
    line.SetText(SelectKey(reader, "text") ? GetString(reader) : nullptr);
    return true;
}

nsMenuEditStyle* nsMenuEdit::EditStyle() const {
    return static_cast<nsMenuEditStyle*>(style);
}

void nsMenuEdit::OnKeyDown(int32_t key, int32_t /*flags*/) {
    if (!hover) {
        return;
    }
    switch (key) {
    case TEvent::kBackspace:
        line.EraseLeft();
        break;
    case TEvent::kDelete:
        line.EraseRight();
        break;
    case TEvent::kLeft:
        line.MoveLeft();
        break;
    case TEvent::kRight:
        line.MoveRight();
        break;
    default:
        break;
    }
}

void nsMenuEdit::OnChar(int32_t code) {
    if (!hover) {
        return;
    }
    const auto c = static_cast<uint8_t>(code & 0xff);
    if (c < 32 || c == 127) {
        return;
    }
    line.InsertChar(static_cast<char>(c));
}

void nsMenuEdit::Update(float frameTime) {
    blinkCountdown -= frameTime;
    if (blinkCountdown <= 0.0f) {
        blinkCountdown += kBlinkSeconds;
        caretVisible = !caretVisible;
    }
}

TVec2 nsMenuEdit::CaretPos() const {
    // A count of 0 would measure the whole text: a caret at the start stands at the anchor.
    float width = 0.0f;
    if (line.caret > 0) {
        width = MeasureText(EditStyle()->font, line.text, static_cast<uint32_t>(line.caret)).x;
    }
    return {textAnchor.x + width * EditStyle()->textScale.x, textAnchor.y};
}

void nsMenuEdit::Draw() {
    nsMenuEditStyle* look = EditStyle();
    nsImageView* field = hover ? &look->overImage : &look->upImage;
    field->DrawAt(field->texSize, kWhite, pos, 0.0f);
    DrawTextAligned(kTextAlign, look->font, look->textScale, line.text, textAnchor, look->textColor);
    if (hover && caretVisible) {
        DrawTextAligned(kTextAlign, look->font, look->textScale, "_", CaretPos(), look->textColor);
    }
}

void nsMenuEdit::DrawDebug() {}
