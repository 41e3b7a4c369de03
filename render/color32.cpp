// Float colour to the 8-bit vertex colour.
#include "render/color32.h"

#include <cmath>

namespace {

// The low 8 bits of the channel scaled by 255 and truncated toward zero. fmod keeps this exact for any
// finite value, where a cast of a huge value to an integer would be undefined.
uint8_t ToChannel(float value) {
    double scaled = std::trunc(static_cast<double>(value) * 255.0);
    if (!std::isfinite(scaled)) {
        return 0;
    }
    double low = std::fmod(scaled, 256.0);
    if (low < 0.0) {
        low += 256.0;
    }
    return static_cast<uint8_t>(low);
}

} // namespace

TColor32 ToColor32(float r, float g, float b, float a) {
    TColor32 color;
    color.SetRed(ToChannel(r));
    color.SetGreen(ToChannel(g));
    color.SetBlue(ToChannel(b));
    color.SetAlpha(ToChannel(a));
    return color;
}

TColor32 ToColor32(const TColor& color) {
    return ToColor32(color.r, color.g, color.b, color.a);
}
