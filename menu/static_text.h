// A line of text on a menu screen, read from a "text" block; screens may rewrite it while playing.
#pragma once

#include "app/pflib.h"

struct nsFont;
struct nsParseReader;

struct nsStaticText {
    // Reads the reader's "text" block. False when the block names no font that loads.
    bool Load(nsParseReader* reader);
    void Draw() const;

    str id;
    nsFont* font = nullptr; // the font manager's
    str text;
    // Placed around this point by align.
    TVec2 pos;
    TVec2 scale = {0.0f, 0.0f};
    TColor color = {1.0f, 1.0f, 1.0f, 1.0f};
    // One horizontal and one vertical kAlign flag, or-ed.
    int align = 0;
};
