// Which of a texture's 1x, 2x and 3x files fits the picture's scale, and reading the one that does.
//
// A texture "<dir>/<stem>.png" may have sharper files beside it, "<dir>/<stem>@2x.png" and
// "<dir>/<stem>@3x.png", exactly 2 and 3 times its width and height. The game always sees the 1x size;
// only the pixels the backend binds change.
#pragma once

#include "app/pflib.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pfcommon {

constexpr int kMaxVariant = 3;

// The smallest factor of 1, 2 or 3 at least as large as the scale, a scale a hair above a whole factor
// taking that factor; 3 above that.
int VariantFactor(double scale);

// The file of factor k beside the 1x name; k = 1 is the name itself.
std::string VariantName(const str& name, int k);

struct VariantPixels {
    int factor = 0; // the factor read: k, 1 when the variant was missing or broken, 0 when nothing could be
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;
};

// Reads the factor k file of a texture whose 1x file is width by height. A variant that is missing, does
// not decode or is not exactly k times that size gives the 1x file instead, silently; a 1x file no longer
// of that size gives nothing (factor 0). Sizes are read from the header before anything is decoded.
// Safe on any thread.
VariantPixels LoadVariant(const str& name, uint32_t width, uint32_t height, int k);

} // namespace pfcommon
