// Where a one-pixel line of the game lands on the drawable: on the pixels from its start to its end.
#pragma once

#include "app/pflib.h"

#include <cstdint>

namespace sdlbackend {

// GL lights the pixels whose middles a line passes and leaves its last pixel out, so a line between whole
// game coordinates (on pixel edges) would fall on either side of the edge, one pixel short. Every end is
// moved onto the middle of the drawable pixel just right of and below it (the pixel the triangles' own
// fill rule gives the cell beyond the edge), and the last end one drawable pixel further along the last
// stretch: the line then fills the pixels from its start to its end, both included. pixelW and pixelH are
// one drawable pixel in game units.
void PlaceLineOnPixels(TLitVert* vertices, uint32_t count, float pixelW, float pixelH);

} // namespace sdlbackend
