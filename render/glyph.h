// One character of a bitmap font.
#pragma once

#include "app/pflib.h"

// All fields of a character the font does not define are zero and its texture is empty.
struct nsGlyph {
    TTextureRef texture;
    TVec2 uvPos;  // top-left in texture coordinates
    TVec2 uvSize; // width and height in texture coordinates
    TVec2 size;   // width and height in pixels
    TVec2 offs;   // top-left from the pen: x to the right, y upward
    float step = 0.0f;
};
