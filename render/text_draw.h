// Measuring and drawing one line of text with a bitmap font.
#pragma once

#include "render/font.h"

#include <cstdint>

// Unscaled width (sum of the steps of the first count characters, 0 = all) and the font's line height.
// Characters the font does not define count 0.
TVec2 MeasureText(const nsFont* font, const char* text, uint32_t count = 0);

// Draws the text placed around pos by the flags (the kAlign values of config/parse_reader.h, one
// horizontal or-ed with one vertical; 0 in either part behaves as left or bottom). Left starts at pos.x,
// right ends there, centre is centred on it; bottom puts the pen line on pos.y, top puts the highest
// character top there, centre centres the line's extent on it. The pen is rounded up to whole pixels.
void DrawTextAligned(int flags, const nsFont* font, const TVec2& scale, const char* text, const TVec2& pos,
                     const TColor& color);

// Draws the text with its pen line starting at pen. Undefined characters are skipped without moving the
// pen; the renderer keeps the last glyph texture afterwards.
void DrawTextAt(const TVec2& pen, const nsFont* font, const char* text, const TVec2& scale,
                const TColor& color);
