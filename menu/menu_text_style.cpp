// Reading the keys every text-on-an-image style block shares.
#include "menu/menu_text_style.h"

#include "config/parse_reader.h"

bool nsMenuTextStyle::Load(nsParseReader* reader) {
    nsMenuCtrlStyle::Load(reader);
    font = LoadFont(reader);
    if (!font) {
        return false;
    }
    if (!LoadImage(reader, "img_up", upImage)) {
        return false;
    }
    LoadImage(reader, "img_over", overImage);

    // A value with fewer numbers than asked for keeps the constructed ones for the rest.
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    ReadColor(reader, "text_color", &textColor.r, &textColor.g, &textColor.b, &textColor.a, white);
    const float unit[2] = {1.0f, 1.0f};
    ReadVector2(reader, "text_scale", &textScale.x, &textScale.y, unit);

    overSound = LoadSound(reader, "sound_over");
    return true;
}
