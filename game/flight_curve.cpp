// Cubic Hermite flight curves of the flying scores.
#include "game/flight_curve.h"

#include <cassert>

// Solves the cubic for At(0) = p0 and At(duration) = p1: from rest, 0 to 8 in 2 seconds gives c3 =
// -2, c2 = 6, so At(2) = -16 + 24 = 8.
void nsFlightCurve::Set(float p0, float v0, float p1, float v1, float duration) {
    assert(duration > 0.0f);
    const float t = duration;
    c0 = p0;
    c1 = v0;
    c3 = 2.0f * (p0 + (v0 + v1) * t * 0.5f - p1) / (t * t * t);
    c2 = (-v1 - 2.0f * v0 - 3.0f * (p0 - p1) / t) / t;
}

float nsFlightCurve::At(float t) const {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return c3 * t3 + c2 * t2 + c1 * t + c0;
}
