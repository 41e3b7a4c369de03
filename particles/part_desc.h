// A particle description: what one kind of effect emits, read from its effect file.
#pragma once

#include "app/pflib.h"

#include <cstdint>
#include <vector>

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

    // Size and packed colour sampled over the life, so that a draw looks them up instead of walking the
    // keys. The loader builds them; whoever changes the keys afterwards builds them again (or clears them,
    // and draws then use the keys).
    void BuildLifeTables();
    void ClearLifeTables();
    bool HasLifeTables() const { return !sizeTable.empty(); }
    // The size factor at life fraction t (0 to 1): between samples linearly, so it is exact wherever the
    // keys are straight across a step. The colour is the nearest sample's.
    float TableSizeAt(float t) const {
        const float at = Clamp01(t) * float(kLifeSteps);
        const int i = static_cast<int>(at);
        const int j = i < kLifeSteps ? i + 1 : i;
        return sizeTable[i] + (sizeTable[j] - sizeTable[i]) * (at - float(i));
    }
    TColor32 TableColorAt(float t) const {
        return colorTable[static_cast<int>(Clamp01(t) * float(kLifeSteps) + 0.5f)];
    }

    // 256 steps: a step of a 4-second life is a quarter of a frame at 60 frames a second.
    static constexpr int kLifeSteps = 256;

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
    // Also catches NaN, which lands on 0.
    static float Clamp01(float t) { return t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f; }

    std::vector<float> sizeTable;     // kLifeSteps + 1 samples, or none
    std::vector<TColor32> colorTable; // the same
};

// Reads the effect file at the relative name into desc. True when the file could be read, also when keys
// are missing (they take their defaults); false for an empty name or a file that cannot be read, and then
// desc is left as it was. A successful load replaces everything desc held before.
bool LoadPartDesc(const char* fileName, nsPartDesc& desc);
// The same, description first.
inline bool LoadPartDesc(nsPartDesc& desc, const char* fileName) {
    return LoadPartDesc(fileName, desc);
}
