// Float colour to the 8-bit vertex colour every quad and image of the game uses.
#pragma once

#include "app/pflib.h"

#include <cstdint>

// A channel too large for a 32-bit integer (or not a number): the slow, exact way.
uint8_t ToColorChannelWide(double scaled);

// The channel scaled by 255, truncated toward zero and cut to its low 8 bits. Inline: a full particle pool
// converts 40,000 channels a frame. The low byte of a two's complement integer is its value modulo 256.
inline uint8_t ToColorChannel(float value) {
    const double scaled = static_cast<double>(value) * 255.0;
    if (scaled > -2147483648.0 && scaled < 2147483648.0) {
        return static_cast<uint8_t>(static_cast<int32_t>(scaled) & 0xFF);
    }
    return ToColorChannelWide(scaled);
}

// Each channel as ToColorChannel makes it; there is no clamping, so data colours outside 0..1 wrap
// (1.5 gives 126, -0.1 gives 231).
inline TColor32 ToColor32(float r, float g, float b, float a) {
    return TColor32(ToColorChannel(r), ToColorChannel(g), ToColorChannel(b), ToColorChannel(a));
}
inline TColor32 ToColor32(const TColor& color) {
    return ToColor32(color.r, color.g, color.b, color.a);
}
