// Reading and drawing a static image of a menu screen.
#include "menu/static_image.h"

#include "config/parse_reader.h"

bool nsStaticImage::Load(nsParseReader* reader) {
    if (EnterBlock(reader, "res")) {
        view.Load(reader);
        LeaveBlock(reader);
    }
    if (SelectKey(reader, "pos")) {
        GetVector2(reader, &pos.x, &pos.y);
    } else {
        pos = {0.0f, 0.0f};
    }
    if (SelectKey(reader, "size")) {
        GetVector2(reader, &size.x, &size.y);
    } else {
        size = view.texSize;
    }
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    ReadColor(reader, "color", &color.r, &color.g, &color.b, &color.a, white);
    return true;
}

void nsStaticImage::Draw() {
    view.DrawAt(size, color, pos, 0.0f);
}
