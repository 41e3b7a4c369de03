// A picture on a menu screen, read from an "image" block: a texture rectangle stretched over a rectangle.
#pragma once

#include "app/pflib.h"
#include "render/image_view.h"

struct nsParseReader;

struct nsStaticImage {
    // Reads the reader's "image" block; always true. Without "size" the image takes the view's own size.
    bool Load(nsParseReader* reader);
    // Covers pos to pos + size; the view's texture rectangle stays as read. A picture that was let go
    // is taken again first; one whose file cannot be read any more is left out rather than drawn blank.
    void Draw();
    // While no screen shows the image its picture is let go, so that the texture goes once no one else
    // holds it; Hold takes it again by the same file (the texture rectangle, read for that file's size,
    // still fits). Neither does anything twice in a row.
    void LetGo();
    void Hold();
    // Covers the whole window: a screen's backdrop, the only kind of picture worth letting go (reading
    // it again costs a few milliseconds when its screen opens; smaller ones are kept).
    bool FillsWindow() const;

    nsImageView view;
    TVec2 pos;
    TVec2 size;
    TColor color = {1.0f, 1.0f, 1.0f, 1.0f};
    // The picture's file while it is let go; empty while it is held, or for an image without one.
    str letGo;
};
