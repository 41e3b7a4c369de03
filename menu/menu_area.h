// The clickable rectangle of a control, relative to the control's position.
#pragma once

#include "app/pflib.h"

struct nsMenuArea {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    // The edges count as inside, so a release on the last pixel row or column is still a click.
    bool Contains(const TVec2& origin, float x, float y) const {
        return origin.x + left <= x && x <= origin.x + right && origin.y + top <= y && y <= origin.y + bottom;
    }
};
