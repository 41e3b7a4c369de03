// Size and colour of a particle over its life, looked up in its description's keys.
#include "particles/part_desc.h"

#include "render/color32.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

namespace {

// The first pair of neighbouring keys that the lookup takes for every t with from < t <= to, where no
// key time lies strictly between from and to; the list's size when no pair does (the last key holds).
template <typename Key> size_t PairOver(const std::vector<Key>& keys, float from, float to) {
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        if (keys[i].time <= from && to <= keys[i + 1].time) {
            return i;
        }
    }
    return keys.size();
}

// Value at start and slope of one channel between two keys, the pair's straight line, both times scale.
void Line(float v0, float v1, float t0, float t1, float start, float scale, float& value, float& slope) {
    const float span = t1 - t0;
    value = (v0 + (v1 - v0) * ((start - t0) / span)) * scale;
    slope = (v1 - v0) / span * scale;
}

// Beyond this a channel times 255 may lose its units in a float.
constexpr float kNarrow = 4194304.0f;

} // namespace

void nsPartDesc::BuildLifeTables() {
    // Every key time inside the life, and its two ends: between two neighbours both lists interpolate
    // one pair throughout.
    std::vector<float> ends = {0.0f, 1.0f};
    for (const nsPartSizeKey& key : sizeKeys) {
        if (key.time > 0.0f && key.time < 1.0f) {
            ends.push_back(key.time);
        }
    }
    for (const nsPartColorKey& key : colorKeys) {
        if (key.time > 0.0f && key.time < 1.0f) {
            ends.push_back(key.time);
        }
    }
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());

    pieces.clear();
    // t = 0 on its own: no pair takes it (no key lies before it), so it shows the last keys.
    LifePiece birth = {};
    const float birthSize = SizeAt(0.0f);
    const TColor birthColor = ColorAt(0.0f);
    birth.size = birthSize;
    const float birthChannels[4] = {birthColor.r * 255.0f, birthColor.g * 255.0f, birthColor.b * 255.0f,
                                    birthColor.a * 255.0f};
    std::copy(birthChannels, birthChannels + 4, birth.color);
    pieces.push_back(birth);
    for (size_t j = 0; j + 1 < ends.size(); ++j) {
        LifePiece piece = {};
        piece.start = ends[j];
        piece.end = ends[j + 1];
        const size_t s = PairOver(sizeKeys, piece.start, piece.end);
        if (s < sizeKeys.size()) {
            const nsPartSizeKey& k0 = sizeKeys[s];
            const nsPartSizeKey& k1 = sizeKeys[s + 1];
            Line(k0.value, k1.value, k0.time, k1.time, piece.start, 1.0f, piece.size, piece.sizeSlope);
        } else {
            piece.size = sizeKeys.empty() ? 0.0f : sizeKeys.back().value;
        }
        const size_t c = PairOver(colorKeys, piece.start, piece.end);
        if (c < colorKeys.size()) {
            const TColor& c0 = colorKeys[c].color;
            const TColor& c1 = colorKeys[c + 1].color;
            const float from[4] = {c0.r, c0.g, c0.b, c0.a};
            const float to[4] = {c1.r, c1.g, c1.b, c1.a};
            for (int k = 0; k < 4; ++k) {
                Line(from[k], to[k], colorKeys[c].time, colorKeys[c + 1].time, piece.start, 255.0f,
                     piece.color[k], piece.colorSlope[k]);
            }
        } else {
            const TColor last = colorKeys.empty() ? TColor{1.0f, 1.0f, 1.0f, 1.0f} : colorKeys.back().color;
            const float channels[4] = {last.r * 255.0f, last.g * 255.0f, last.b * 255.0f, last.a * 255.0f};
            std::copy(channels, channels + 4, piece.color);
        }
        pieces.push_back(piece);
    }
    // Nothing lies past the last stretch: the walk stops there whatever t it is given.
    pieces.back().end = std::numeric_limits<float>::infinity();
    // A channel is straight over its stretch, so its ends are its extremes.
    narrowColors = true;
    for (const LifePiece& piece : pieces) {
        const float span = std::min(piece.end, 1.0f) - piece.start;
        for (int k = 0; k < 4; ++k) {
            const float ends[2] = {piece.color[k], piece.color[k] + piece.colorSlope[k] * span};
            for (float end : ends) {
                narrowColors = narrowColors && std::fabs(end) < kNarrow && std::isfinite(piece.colorSlope[k]);
            }
        }
    }

    firstPiece.assign(kLifeSteps + 1, 0);
    size_t piece = 0;
    for (int step = 0; step <= kLifeSteps; ++step) {
        const float from = float(step) / float(kLifeSteps);
        while (pieces[piece].end < from) {
            ++piece;
        }
        firstPiece[step] = static_cast<uint32_t>(piece);
    }
}

void nsPartDesc::ClearLifeTables() {
    pieces.clear();
    firstPiece.clear();
}

TColor32 nsPartDesc::TableColorAt(float t) const {
    const float at = Clamp01(t);
    const LifeTables tables = Tables();
    const LifePiece& piece = tables.At(at);
    const LifePiece* const four[4] = {&piece, &piece, &piece, &piece};
    const float since = at - piece.start;
    const float times[4] = {since, since, since, since};
    TColor32 colors[4];
    tables.Colors4(four, times, colors);
    return colors[0];
}
