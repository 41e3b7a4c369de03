// The worth beside the pointer: what a click on the lit group scores, gold on a small dark plate that
// stays inside the board.
#pragma once

#include "app/pflib.h"

#include <cstdint>

struct nsFont;

// Where the plate lies and where its text starts (its highest character top), in window pixels.
struct nsWorthPlacement {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    TVec2 text;
};

// Right of and a little above the pointer's tip, clear of the arrow; left of the tip where the right side
// would leave the board, and pushed back inside at its top and bottom.
nsWorthPlacement PlaceWorth(const nsFont* font, const char* text, const TVec2& pointer);

// The plate, then the worth on it. Nothing for a worth of 0 or no font.
void DrawWorthPreview(const nsFont* font, int32_t worth, const TVec2& pointer);
