// The keyboard's mark: a light frame between two dark ones, so it reads on dark and on bright pictures.
#pragma once

// The light band lies just inside the rectangle left, top to right, bottom; the dark lines lie one pixel
// outside it and one pixel inside the light band. Leaves the renderer untextured in normal blending.
void DrawFocusOutline(float left, float top, float right, float bottom);
