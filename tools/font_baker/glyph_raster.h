// Rasterises the game's character set from a TrueType font with FreeType.
#pragma once

#include "tools/font_baker/baked_glyph.h"

#include <string>
#include <vector>

// The printable ASCII and Latin-1 characters (32-126, 160-255) at the pixel size, anti-aliased with
// light hinting so that stems sit on whole pixels. A scale above 1 renders the same outline, hinted at the
// pixel size, magnified scale times: its ink lies inside scale times the 1x bitmap and its edges on the
// same grid lines, so a sharper atlas lands exactly where the 1x one does. False with a message in error
// when the font cannot be read or lacks a character.
bool RasterGlyphs(const std::string& fontPath, int pixelSize, int scale, std::vector<BakedGlyph>& glyphs,
                  std::string& error);
