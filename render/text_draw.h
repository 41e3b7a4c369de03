// Measuring and drawing one line of text with a bitmap font.
#pragma once

#include "render/font.h"

#include <cstdint>

// Alignment flags: one horizontal and one vertical value or-ed together; 0 in either part behaves as left
// or bottom.
enum nsTextAlign : int {
    kTextAlignBottom = 1,
    kTextAlignTop = 2,
    kTextAlignVCenter = 3,
    kTextAlignLeft = 4,
    kTextAlignRight = 8,
    kTextAlignHCenter = 12,
};

// Unscaled width (sum of the steps of the first count characters, 0 = all) and the font's line height.
// Characters the font does not define count 0.
TVec2 MeasureText(const nsFont* font, const char* text, uint32_t count = 0);

// Draws the text placed by the flags around pos: left starts, right ends, centre is centred on pos.x;
// bottom (or none) puts the pen line on pos.y, top puts the highest character top there, centre centres
// the line's extent on it. The pen is rounded up to whole pixels.
void DrawTextAligned(int flags, const nsFont* font, const TVec2& scale, const char* text, const TVec2& pos,
                     const TColor& color);

// Draws the text with its pen line starting at pen. Undefined characters are skipped without moving the
// pen; the renderer keeps the last glyph texture afterwards.
void DrawTextAt(const TVec2& pen, const nsFont* font, const char* text, const TVec2& scale,
                const TColor& color);
