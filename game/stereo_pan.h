// Where a sound sits in the stereo field: at the place on the screen where what makes it is seen.
#pragma once

#include <algorithm>

// -1 at the window's left edge, 0 in its middle, 1 at its right edge (640 pixels wide).
inline float StereoPanAt(float windowX) {
    constexpr float kHalfWidth = 320.0f;
    return std::clamp((windowX - kHalfWidth) / kHalfWidth, -1.0f, 1.0f);
}
