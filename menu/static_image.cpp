// Reading and drawing a static image of a menu screen.
#include "menu/static_image.h"

#include "config/parse_reader.h"

// Reads an image's view, place, size and colour, and draws it, letting its texture go and taking
// it again by the name kept in letGo.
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
        // Comes from the view, so "res" has to be read before this.
        size = view.texSize;
    }
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    ReadColor(reader, "color", &color.r, &color.g, &color.b, &color.a, white);
    return true;
}

void nsStaticImage::Draw() {
    Hold();
    // Still set after Hold when the texture did not come back; the next Draw tries again.
    if (!letGo.empty()) {
        return;
    }
    view.DrawAt(size, color, pos, 0.0f);
}

bool nsStaticImage::FillsWindow() const {
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    TPlatform::GetInstance()->GetDisplay(&width, &height, &fullscreen);
    // Touching edges count: at 800 by 600, size 800, 600 fills the window from 0, 0 but not from
    // 1, 0.
    return pos.x <= 0.0f && pos.y <= 0.0f && pos.x + size.x >= float(width) &&
           pos.y + size.y >= float(height);
}

void nsStaticImage::LetGo() {
    if (view.texture) {
        // The name is read before the reset, which leaves no texture to ask.
        letGo = view.texture->GetName();
        view.texture.reset();
    }
}

void nsStaticImage::Hold() {
    if (letGo.empty()) {
        return;
    }
    view.texture = TTexture::Get(letGo, 0);
    if (view.texture) {
        letGo = str();
    }
}
