// A picture on a menu screen, read from an "image" block: a texture rectangle stretched over a rectangle.
#pragma once

#include "app/pflib.h"
#include "render/image_view.h"

struct nsParseReader;

struct nsStaticImage {
    // Reads the reader's "image" block; always true. Without "size" the image takes the view's own size.
    bool Load(nsParseReader* reader);
    // Covers pos to pos + size; the view's texture rectangle stays as read.
    void Draw();

    nsImageView view;
    TVec2 pos;
    TVec2 size;
    TColor color = {1.0f, 1.0f, 1.0f, 1.0f};
};
