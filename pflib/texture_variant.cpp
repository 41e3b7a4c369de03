// Choosing and reading a texture's variant for the picture's scale.
#include "pflib/texture_variant.h"

#include "pflib/backend.h"
#include "pflib/png_decode.h"
#include "pflib/read_file.h"

#include <algorithm>

namespace pfcommon {

namespace {

// Window sizes a pixel off a whole multiple still take that multiple: the few percent of shrinking
// cost nothing visible, a factor more would cost memory for nothing.
constexpr double kTolerance = 0.02;

// The size a PNG file declares in its header, read before any pixel is inflated.
bool HeaderSize(const std::vector<uint8_t>& bytes, uint32_t& width, uint32_t& height) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 24 || !std::equal(kSignature, kSignature + 8, bytes.begin()) ||
        !std::equal(bytes.begin() + 12, bytes.begin() + 16, "IHDR")) {
        return false;
    }
    const auto big = [&](size_t at) {
        return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 |
               uint32_t(bytes[at + 3]);
    };
    width = big(16);
    height = big(20);
    return true;
}

// Reads the file only when it is exactly the size wanted: a file of another size (a wrong variant, or a
// 1x file replaced while the game runs) is refused from its header, never decoded.
bool Read(const std::string& name, uint32_t width, uint32_t height, VariantPixels& out) {
    std::vector<uint8_t> bytes;
    uint32_t declaredW = 0;
    uint32_t declaredH = 0;
    return ReadWholeFile(str(name.c_str()), bytes) && HeaderSize(bytes, declaredW, declaredH) &&
           declaredW == width && declaredH == height &&
           DecodePng(bytes.data(), bytes.size(), out.width, out.height, out.rgba) && out.width == width &&
           out.height == height;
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
    if (k > 1 && k <= kMaxVariant &&
        Read(VariantName(name, k), width * uint32_t(k), height * uint32_t(k), out)) {
        out.factor = k;
        return out;
    }
    out = VariantPixels();
    // Held to the size the game was first told: a 1x file replaced since gives nothing.
    if (Read(name.c_str(), width, height, out)) {
        out.factor = 1;
    } else {
        out = VariantPixels();
    }
    return out;
}

} // namespace pfcommon
