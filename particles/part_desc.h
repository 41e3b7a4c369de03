// A particle description: what one kind of effect emits, read from its effect file.
#pragma once

#include "app/pflib.h"
#include "render/color32.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Size factor on a particle's base size at a fraction of its life (0 at birth, 1 at its end).
struct nsPartSizeKey {
    float time = 0.0f;
    float value = 0.0f;
};

// Colour of a particle at a fraction of its life.
struct nsPartColorKey {
    float time = 0.0f;
    TColor color;
};

// Two ends of a range a new particle draws its value from, uniformly, with RandFloat.
struct nsPartRange {
    float a = 0.0f;
    float b = 0.0f;
};

// Every range is drawn anew for each particle; the two-point ranges draw x and y separately, so particles
// appear anywhere in the rectangle the two points span. A new description shows nothing: no size keys
// means size 0, and a part count of 0 emits nothing in a burst.
class nsPartDesc {
  public:
    // The key lists keep the file's order and are never sorted: both lookups expect keys by rising time.
    // The first pair of neighbours with k0.time < t <= k1.time interpolates; otherwise (one key, t at or
    // before the first key, t past the last) the last key gives the value, also before the first key.
    // No size keys gives 0, no colour keys opaque white.
    float SizeAt(float t) const;
    TColor ColorAt(float t) const;

    // Size and colour over the life as straight stretches between the keys of both lists, so that a draw
    // finds its stretch with one look-up instead of walking the keys, and gets the same values as the
    // keys give. The loader builds them; whoever changes the keys afterwards builds them again (or clears
    // them, and draws then use the keys).
    void BuildLifeTables();
    void ClearLifeTables();
    bool HasLifeTables() const { return !pieces.empty(); }

    // One stretch of the life over which both lists interpolate the same pair of keys (or none): for
    // start < t <= end, value = value at start + slope * (t - start). The first stretch is t = 0 alone.
    struct LifePiece {
        float color[4]; // red, green, blue, alpha at start, times 255
        float colorSlope[4];
        float size;
        float sizeSlope;
        float start;
        float end;
    };
    // What a draw reads of the stretches: where they lie and, per step of the life, the first stretch
    // that reaches into that step.
    struct LifeTables {
        const LifePiece* pieces = nullptr;
        const uint32_t* firstPiece = nullptr;
        // Every colour of every stretch lies well inside a 32-bit integer once times 255: the common case
        // packs four colours at once.
        bool narrow = false;

        // The stretch holding life fraction t (0 to 1).
        const LifePiece& At(float t) const {
            const LifePiece* piece = pieces + firstPiece[static_cast<int>(t * float(kLifeSteps))];
            while (t > piece->end) {
                ++piece;
            }
            return *piece;
        }
        // The colours of four stretches, each `since[i]` past its start, packed as ToColor32 packs them.
        void Colors4(const LifePiece* const piece[4], const float since[4], TColor32 out[4]) const;
        // Colors4's narrow case in floats, one channel at a time, for where there is no SSE2 (the
        // browser's WebAssembly, ARM).
        static void NarrowColors4ByChannel(const LifePiece* const piece[4], const float since[4],
                                           TColor32 out[4]) {
            for (int i = 0; i < 4; ++i) {
                uint8_t channels[4];
                for (int k = 0; k < 4; ++k) {
                    const float scaled = piece[i]->color[k] + piece[i]->colorSlope[k] * since[i];
                    // Truncated, then its low byte read from the bits of 1.5 * 2^23 plus it (exact
                    // while narrow, below 2^22): no float-to-integer conversion, which WebAssembly
                    // guards with a branch each.
                    uint32_t bits;
                    const float shifted = std::trunc(scaled) + 12582912.0f;
                    std::memcpy(&bits, &shifted, sizeof bits);
                    channels[k] = static_cast<uint8_t>(bits & 0xFF);
                }
                out[i] = TColor32(channels[0], channels[1], channels[2], channels[3]);
            }
        }
    };
    LifeTables Tables() const { return {pieces.data(), firstPiece.data(), narrowColors}; }
    // The size factor and the packed colour at life fraction t, from the stretches (equal to SizeAt and
    // ToColor32 of ColorAt up to float rounding).
    float TableSizeAt(float t) const {
        const float at = Clamp01(t);
        const LifePiece& piece = Tables().At(at);
        return piece.size + piece.sizeSlope * (at - piece.start);
    }
    TColor32 TableColorAt(float t) const;

    // Steps of the look-up from a life fraction to its stretch; more steps, fewer stretches to pass.
    static constexpr int kLifeSteps = 256;
    // Also catches NaN, which lands on 0.
    static float Clamp01(float t) { return t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f; }

    TTextureRef texture;   // shown whole by every particle
    int32_t blendMode = 0; // for TRenderer::SetBlendMode: 0 blend, 2 add, 3 sub, 4 mul
    int32_t partCount = 0; // per burst, and per second while emitting; never negative
    nsPartRange gravity;   // vertical acceleration, pixels per second squared
    nsPartRange size;      // base size, the side of the particle's square in pixels
    std::vector<nsPartSizeKey> sizeKeys;
    nsPartRange angle; // starting rotation, radians
    nsPartRange spin;  // rotation speed, radians per second
    TVec2 pos1;        // birth rectangle, relative to the effect's position
    TVec2 pos2;
    TVec2 vel1; // starting velocity rectangle, pixels per second
    TVec2 vel2;
    nsPartRange lifeTime; // seconds; never negative
    std::vector<nsPartColorKey> colorKeys;

  private:
    std::vector<LifePiece> pieces;    // by rising start, or none
    std::vector<uint32_t> firstPiece; // kLifeSteps + 1 entries, or none
    bool narrowColors = false;
};

inline void nsPartDesc::LifeTables::Colors4(const LifePiece* const piece[4], const float since[4],
                                            TColor32 out[4]) const {
#if defined(__SSE2__)
    if (narrow) {
        // Each colour's four channels at once, truncated and cut to their low 8 bits as ToColor32 does;
        // the four colours packed together.
        __m128i low[4];
        for (int i = 0; i < 4; ++i) {
            const __m128 c =
                _mm_add_ps(_mm_loadu_ps(piece[i]->color),
                           _mm_mul_ps(_mm_loadu_ps(piece[i]->colorSlope), _mm_set1_ps(since[i])));
            low[i] = _mm_and_si128(_mm_cvttps_epi32(c), _mm_set1_epi32(0xff));
        }
        const __m128i bytes =
            _mm_packus_epi16(_mm_packs_epi32(low[0], low[1]), _mm_packs_epi32(low[2], low[3]));
        static_assert(sizeof(TColor32) == 4, "four colours in one 16-byte store");
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
        return;
    }
#else
    if (narrow) {
        NarrowColors4ByChannel(piece, since, out);
        return;
    }
#endif
    for (int i = 0; i < 4; ++i) {
        uint8_t channels[4];
        for (int k = 0; k < 4; ++k) {
            const double scaled = double(piece[i]->color[k]) + double(piece[i]->colorSlope[k] * since[i]);
            channels[k] = scaled > -2147483648.0 && scaled < 2147483648.0
                              ? static_cast<uint8_t>(static_cast<int32_t>(scaled) & 0xFF)
                              : ToColorChannelWide(scaled);
        }
        out[i] = TColor32(channels[0], channels[1], channels[2], channels[3]);
    }
}

// Reads the effect file at the relative name into desc. True when the file could be read, also when keys
// are missing (they take their defaults); false for an empty name or a file that cannot be read, and then
// desc is left as it was. A successful load replaces everything desc held before.
bool LoadPartDesc(const char* fileName, nsPartDesc& desc);
// The same, description first.
inline bool LoadPartDesc(nsPartDesc& desc, const char* fileName) {
    return LoadPartDesc(fileName, desc);
}
