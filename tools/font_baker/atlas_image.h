// Draws the glyphs' coverage into a font texture at 1x or at a whole multiple of it.
#pragma once

#include "tools/font_baker/baked_glyph.h"

#include <cstdint>
#include <vector>

// An RGBA8 image scale times width by height: white everywhere, coverage in alpha. boxes are the 1x
// glyphs as packed; ink holds the same characters, in the same order, rendered at the scale. Each glyph's
// pen origin falls on scale times its 1x origin, and its ink is clipped to scale times its 1x box, so one
// description's texture coordinates, normalised by the 1x size, fit every scale.
std::vector<uint8_t> AtlasImage(const std::vector<BakedGlyph>& boxes, const std::vector<BakedGlyph>& ink,
                                int scale, int width, int height);
