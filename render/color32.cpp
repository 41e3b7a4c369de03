// Float colour to the 8-bit vertex colour: the rare channels beyond the 32-bit range.
#include "render/color32.h"

#include <cmath>

uint8_t ToColorChannelWide(double scaled) {
    // fmod stays exact where a cast to an integer would be undefined.
    if (!std::isfinite(scaled)) {
        return 0;
    }
    double low = std::fmod(std::trunc(scaled), 256.0);
    if (low < 0.0) {
        low += 256.0;
    }
    return static_cast<uint8_t>(low);
}
