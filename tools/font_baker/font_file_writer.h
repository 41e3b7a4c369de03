// Writes the font description the game reads: texture list and one "char" block per character.
#pragma once

#include "tools/font_baker/baked_glyph.h"

#include <string>
#include <vector>

// version 1 layout: "offs" is the bitmap's top-left from the pen (x right, y up) and "step" the advance.
// False with a message in error when the file cannot be written.
bool WriteFontFile(const std::string& path, const std::string& texture, const std::string& source,
                   int pixelSize, const std::vector<BakedGlyph>& glyphs, std::string& error);
