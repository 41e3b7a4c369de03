// Choosing and reading a texture's variant for the picture's scale.
#include "pflib/texture_variant.h"

#include "pflib/backend.h"
#include "pflib/read_file.h"

namespace pfcommon {

namespace {

// Window sizes a pixel off a whole multiple still take that multiple: the few percent of shrinking
// cost nothing visible, a factor more would cost memory for nothing.
constexpr double kTolerance = 0.02;

bool Read(const std::string& name, VariantPixels& out) {
    std::vector<uint8_t> bytes;
    return ReadWholeFile(str(name.c_str()), bytes) &&
           DecodePng(bytes.data(), bytes.size(), out.width, out.height, out.rgba);
}

} // namespace

int VariantFactor(double scale) {
    for (int k = 1; k < kMaxVariant; ++k) {
        if (scale <= k + kTolerance) {
            return k;
        }
    }
    return kMaxVariant;
}

std::string VariantName(const str& name, int k) {
    std::string text = name.c_str();
    if (k <= 1) {
        return text;
    }
    const size_t slash = text.find_last_of('/');
    size_t dot = text.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        dot = text.size();
    }
    return text.insert(dot, "@" + std::to_string(k) + "x");
}

VariantPixels LoadVariant(const str& name, uint32_t width, uint32_t height, int k) {
    VariantPixels out;
    if (k > 1 && k <= kMaxVariant && Read(VariantName(name, k), out) && out.width == width * uint32_t(k) &&
        out.height == height * uint32_t(k)) {
        out.factor = k;
        return out;
    }
    out = VariantPixels();
    if (Read(name.c_str(), out)) {
        out.factor = 1;
    } else {
        out = VariantPixels();
    }
    return out;
}

} // namespace pfcommon
