// A one-line edit field: takes typing while the pointer is over it, with a blinking caret.
#pragma once

#include "menu/edit_line.h"
#include "menu/menu_text_control.h"

class nsMenuEditStyle;

class nsMenuEdit : public nsMenuTextControl {
  public:
    // Each phase of the caret's blink.
    static constexpr float kBlinkSeconds = 0.2f;
    // The limit when the block gives none.
    static constexpr int32_t kDefaultMaxLen = 100;

    // The shared keys, "text_margin" (the text starts that far into the field, on its vertical middle),
    // "max_len" and "text". A "max_len" outside 1 to 255 gives 255. Fails when the style does or is not
    // an edit field style.
    bool Load(nsParseReader* reader) override;

    // Backspace, delete and the caret keys.
    void OnKeyDown(int32_t key, int32_t flags) override;
    // Printable characters, 128 to 255 included; control codes are ignored.
    void OnChar(int32_t code) override;
    // The caret blinks whether or not the field is hovered.
    void Update(float frameTime) override;
    void Draw() override;
    void DrawDebug() override;

    // The style as its own class; Load made sure it is one.
    nsMenuEditStyle* EditStyle() const;
    // Where the caret is drawn: the text anchor moved past the characters before the caret.
    TVec2 CaretPos() const;

    nsEditLine line;
    bool caretVisible = true;
    float blinkCountdown = kBlinkSeconds;
};
