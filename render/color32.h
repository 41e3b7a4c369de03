// Float colour to the 8-bit vertex colour every quad and image of the game uses.
#pragma once

#include "app/pflib.h"

// Each channel is scaled by 255, truncated toward zero and cut to its low 8 bits; there is no clamping,
// so data colours outside 0..1 wrap (1.5 gives 126, -0.1 gives 231).
TColor32 ToColor32(float r, float g, float b, float a);
TColor32 ToColor32(const TColor& color);
