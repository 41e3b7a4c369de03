// Untextured lines: the board grid and the controls' outline drawing.
#pragma once

#include "app/pflib.h"

void DrawLine(const TVec2& from, const TVec2& to, const TColor& color);
// A plus sign of two lines, extent long each, centred on the point.
void DrawCross(const TVec2& centre, const TColor& color, float extent);
// The edges of the rectangle x1, y1 to x2, y2 moved by offset, in opaque yellow.
void DrawRectOutline(float x1, float y1, float x2, float y2, const TVec2& offset);
