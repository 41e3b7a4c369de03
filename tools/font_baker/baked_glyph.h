// One rasterised character on its way into the font texture.
#pragma once

#include <cstdint>
#include <vector>

struct BakedGlyph {
    int code = 0;  // Latin-1 code, equal to the Unicode code point
    int width = 0; // bitmap size in pixels
    int height = 0;
    int left = 0;    // bitmap's left edge right of the pen
    int top = 0;     // bitmap's top edge above the pen line
    int advance = 0; // pen advance in whole pixels
    int x = 0;       // placement in the texture, set by the packer
    int y = 0;
    std::vector<uint8_t> coverage; // width * height, rows top to bottom
};
