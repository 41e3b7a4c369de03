// Size and colour of a particle over its life, looked up in its description's keys.
#include "particles/part_desc.h"

#include "render/color32.h"

float nsPartDesc::SizeAt(float t) const {
    if (sizeKeys.empty()) {
        return 0.0f;
    }
    for (size_t i = 0; i + 1 < sizeKeys.size(); ++i) {
        const nsPartSizeKey& k0 = sizeKeys[i];
        const nsPartSizeKey& k1 = sizeKeys[i + 1];
        // k0.time < t <= k1.time keeps the divisor positive.
        if (k0.time < t && t <= k1.time) {
            const float f = (t - k0.time) / (k1.time - k0.time);
            return k0.value + (k1.value - k0.value) * f;
        }
    }
    return sizeKeys.back().value;
}

TColor nsPartDesc::ColorAt(float t) const {
    if (colorKeys.empty()) {
        return TColor{1.0f, 1.0f, 1.0f, 1.0f};
    }
    for (size_t i = 0; i + 1 < colorKeys.size(); ++i) {
        const nsPartColorKey& k0 = colorKeys[i];
        const nsPartColorKey& k1 = colorKeys[i + 1];
        if (k0.time < t && t <= k1.time) {
            const float f = (t - k0.time) / (k1.time - k0.time);
            const TColor& c0 = k0.color;
            const TColor& c1 = k1.color;
            return TColor{c0.r + (c1.r - c0.r) * f, c0.g + (c1.g - c0.g) * f, c0.b + (c1.b - c0.b) * f,
                          c0.a + (c1.a - c0.a) * f};
        }
    }
    return colorKeys.back().color;
}

void nsPartDesc::BuildLifeTables() {
    sizeTable.resize(kLifeSteps + 1);
    colorTable.resize(kLifeSteps + 1);
    for (int i = 0; i <= kLifeSteps; ++i) {
        const float t = float(i) / float(kLifeSteps);
        sizeTable[i] = SizeAt(t);
        colorTable[i] = ToColor32(ColorAt(t));
    }
}

void nsPartDesc::ClearLifeTables() {
    sizeTable.clear();
    colorTable.clear();
}
