// A bitmap font: 256 glyphs on one or more textures, owned by the font manager.
#pragma once

#include "app/pflib.h"
#include "render/glyph.h"

#include <vector>

struct nsFont {
    nsFont* prev = nullptr;
    nsFont* next = nullptr;
    // The normalised file name the font was asked for: the lookup key.
    char name[256] = {};
    // In file order; a character's "tex_id" indexes this list.
    std::vector<TTextureRef> textures;
    // From the highest character top to the lowest character bottom, in pixels.
    float lineHeight = 0.0f;
    // How far the lowest character bottom lies below the pen line.
    float descent = 0.0f;
    nsGlyph glyphs[256];
};
