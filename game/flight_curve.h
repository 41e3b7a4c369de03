// A cubic curve in time: one coordinate of a flying score number.
#pragma once

struct nsFlightCurve {
    // The Hermite curve that starts at p0 with velocity v0 and reaches p1 with velocity v1 after
    // duration seconds; duration must be positive.
    void Set(float p0, float v0, float p1, float v1, float duration);
    // c3·t³ + c2·t² + c1·t + c0.
    float At(float t) const;

    float c3 = 0.0f;
    float c2 = 0.0f;
    float c1 = 0.0f;
    float c0 = 0.0f;
};
