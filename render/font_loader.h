// Reads a font description file into an empty font.
#pragma once

#include "render/font.h"

// False when the file is missing, names no loadable texture, lacks "chars_data" or has no acceptable
// "char" block; the font may then hold partial data and is to be thrown away.
bool LoadFont(nsFont* font, const char* name);
