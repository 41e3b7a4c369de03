// The particle renderer: a quad batch of turned, coloured squares, one texture per run.
#pragma once

#include "render/ren_patch_buffer.h"

#include <cmath>
#include <cstdint>

class nsPartRender2 : public nsRenPatchBuffer {
  public:
    // Appends a square of side s centred on (x, y) and turned by angle, showing the whole texture; all
    // four corners carry color. False when the batch cannot grow (the quad is left out).
    bool AddQuad(float x, float y, float s, float angle, TColor32 color) {
        TLitVert* v = quadCount < capacity ? vertices + size_t(quadCount) * 4 : QuadAt(quadCount);
        if (!v) {
            return false;
        }
        WriteQuad(v, x, y, s, angle, color);
        ++quadCount;
        return true;
    }

    // The quad itself, into the four vertices at v. Inline: a full pool writes 10,000 of these a frame.
    static void WriteQuad(TLitVert* v, float x, float y, float s, float angle, TColor32 color) {
        const float h = s * 0.5f;
        WriteTurnedQuad(v, x, y, h * std::cos(angle), h * std::sin(angle), color);
    }
    // The same with the half side's cosine and sine parts hc = h cos(angle) and hs = h sin(angle) given.
    static void WriteTurnedQuad(TLitVert* v, float x, float y, float hc, float hs, TColor32 color) {
        // A local corner (lx, ly) = (+-h, +-h) lands at (x + lx cos + ly sin, y - lx sin + ly cos).
        // Top-left, bottom-left, bottom-right, top-right before turning, as every quad of the game.
        v[0] = TLitVert{TVec3{x - hc - hs, y + hs - hc, 0.0f}, color, TVec2{0.0f, 0.0f}};
        v[1] = TLitVert{TVec3{x - hc + hs, y + hs + hc, 0.0f}, color, TVec2{0.0f, 1.0f}};
        v[2] = TLitVert{TVec3{x + hc + hs, y - hs + hc, 0.0f}, color, TVec2{1.0f, 1.0f}};
        v[3] = TLitVert{TVec3{x + hc - hs, y - hs - hc, 0.0f}, color, TVec2{1.0f, 0.0f}};
    }

    uint32_t quadCount = 0; // quads written since the last flush
};
