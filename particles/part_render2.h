// The particle renderer: a quad batch of turned, coloured squares, one texture per run.
#pragma once

#include "render/ren_patch_buffer.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

// Every particle quad is a square showing the whole texture, so the batch keeps one record a quad (its
// centre, its turned half side and its colour) instead of four vertices: the renderer places the corners,
// on the GPU where it can. The batch's capacity and growth are the quad batch's; the vertex and index
// arrays of the base stay empty.
class nsPartRender2 : public nsRenPatchBuffer {
  public:
    nsPartRender2() = default;
    ~nsPartRender2() override { std::free(squares); }

    // Room for n quads (at most kMaxQuads), keeping those written. 0 does nothing; when memory runs out
    // the batch stays as it was.
    void Reserve(uint32_t n) {
        n = n > kMaxQuads ? kMaxQuads : n;
        if (n == 0) {
            return;
        }
        auto* grown = static_cast<TTurnedSquare*>(std::realloc(squares, size_t(n) * sizeof(TTurnedSquare)));
        if (!grown) {
            return;
        }
        squares = grown;
        capacity = n;
    }
    // Draws the first count quads with one draw; a count above the capacity draws nothing.
    void Flush(uint32_t count) {
        if (count <= capacity) {
            TRenderer::GetInstance()->DrawTurnedSquares(squares, count);
        }
    }
    // The record of quad number quadCount, growing the batch by kGrowQuads when it is full. Null when it
    // cannot grow.
    TTurnedSquare* SquareAt(uint32_t quadCount) {
        if (quadCount >= capacity) {
            Reserve(capacity + kGrowQuads);
        }
        return quadCount < capacity ? squares + quadCount : nullptr;
    }

    // Appends a square of side s centred on (x, y) and turned by angle, showing the whole texture; all
    // four corners carry color. False when the batch cannot grow (the quad is left out).
    bool AddQuad(float x, float y, float s, float angle, TColor32 color) {
        TTurnedSquare* square = SquareAt(quadCount);
        if (!square) {
            return false;
        }
        const float h = s * 0.5f;
        *square = {x, y, h * std::cos(angle), h * std::sin(angle), color};
        ++quadCount;
        return true;
    }

    TTurnedSquare* squares = nullptr; // one per quad of capacity
    uint32_t quadCount = 0;           // quads written since the last flush
};
