// Reading and drawing a static text of a menu screen.
#include "menu/static_text.h"

#include "config/parse_reader.h"
#include "render/font_manager.h"
#include "render/text_draw.h"

bool nsStaticText::Load(nsParseReader* reader) {
    // Each string is copied at once: the reader's string buffer is reused by the next GetString.
    const char* name = SelectKey(reader, "id") ? GetString(reader) : nullptr;
    id = name ? name : "noid";

    const char* fontName = SelectKey(reader, "font") ? GetString(reader) : nullptr;
    font = fontName ? GetFont(fontName) : nullptr;
    if (!font) {
        return false;
    }

    const char* characters = SelectKey(reader, "text") ? GetString(reader) : nullptr;
    text = characters ? characters : "";

    // A single number sets the horizontal scale only; the vertical one keeps its initial value.
    if (SelectKey(reader, "scale")) {
        GetVector2(reader, &scale.x, &scale.y);
    } else {
        scale = {1.0f, 1.0f};
    }
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    ReadColor(reader, "color", &color.r, &color.g, &color.b, &color.a, white);
    align = ReadHAlign(reader) | ReadVAlign(reader);
    if (SelectKey(reader, "pos")) {
        GetVector2(reader, &pos.x, &pos.y);
    } else {
        pos = {0.0f, 0.0f};
    }
    return true;
}

void nsStaticText::Draw() const {
    DrawTextAligned(align, font, scale, text.c_str(), pos, color);
}
