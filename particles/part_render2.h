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

    // Every particle quad shows the whole texture at depth 0: those parts of the vertices are written
    // once for the batch's whole capacity (its growth keeps them), so that a draw writes only where the
    // corners lie and their colour.
    void PrepareCorners() {
        for (; preparedQuads < capacity; ++preparedQuads) {
            TLitVert* v = vertices + size_t(preparedQuads) * 4;
            const TVec2 uv[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
            for (int k = 0; k < 4; ++k) {
                v[k].pos.z = 0.0f;
                v[k].uv = uv[k];
            }
        }
    }
    // WriteTurnedQuad's corners and colour into a quad PrepareCorners has prepared.
    static void WriteTurnedCorners(TLitVert* v, float x, float y, float hc, float hs, TColor32 color) {
        v[0].pos.x = x - hc - hs;
        v[0].pos.y = y + hs - hc;
        v[0].color = color;
        v[1].pos.x = x - hc + hs;
        v[1].pos.y = y + hs + hc;
        v[1].color = color;
        v[2].pos.x = x + hc + hs;
        v[2].pos.y = y - hs + hc;
        v[2].color = color;
        v[3].pos.x = x + hc - hs;
        v[3].pos.y = y - hs - hc;
        v[3].color = color;
    }

    uint32_t quadCount = 0;     // quads written since the last flush
    uint32_t preparedQuads = 0; // quads whose texture corners and depth are written
};
