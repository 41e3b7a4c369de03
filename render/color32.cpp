// Float colour to the 8-bit vertex colour.
#include "render/color32.h"

#include <cmath>
#include <cstdint>

namespace {

// The low 8 bits of the channel scaled by 255 and truncated toward zero.
uint8_t ToChannel(float value) {
    const double scaled = static_cast<double>(value) * 255.0;
    // Every colour of play takes this way (a full particle pool converts 10,000 a frame): the cast
    // truncates toward zero and the low byte of a two's complement integer is its value modulo 256.
    if (scaled > -9.0e18 && scaled < 9.0e18) {
        return static_cast<uint8_t>(static_cast<int64_t>(scaled) & 0xFF);
    }
    // Beyond 64 bits fmod stays exact, where a cast to an integer would be undefined.
    if (!std::isfinite(scaled)) {
        return 0;
    }
    double low = std::fmod(std::trunc(scaled), 256.0);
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
