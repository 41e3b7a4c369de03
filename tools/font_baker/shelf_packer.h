// Places glyph bitmaps on shelves of a font texture.
#pragma once

#include "tools/font_baker/baked_glyph.h"

#include <vector>

// Sets every glyph's x and y within a texture of the given width, tallest glyphs first, with padding
// transparent pixels around each so that filtering never picks up a neighbour. Returns the height
// used (without rounding), or -1 when a glyph is wider than the texture.
int PackGlyphs(std::vector<BakedGlyph>& glyphs, int textureWidth, int padding);
