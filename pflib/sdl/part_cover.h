// Whether a quad hides a redrawn rectangle wholly: then nothing drawn before it shows there.
#pragma once

#include "pflib/sdl/draw_batch.h"

namespace sdlbackend {

// The pair of triangles at quad (six indices, the second triangle sharing the first one's diagonal:
// q0 q1 q2, q0 q2 q5) is an upright rectangle holding the box x0 <= x <= x1, y0 <= y <= y1 (game pixels)
// and writes its colour without blending: every pixel there is its own, whatever lay beneath.
// textureOpaque: every texel of the state's picture is fully opaque.
bool HidesRect(const DrawState& state, bool textureOpaque, const TLitVert* vertices, const uint16_t* quad,
               float x0, float y0, float x1, float y1);

} // namespace sdlbackend
