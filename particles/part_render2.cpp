// The turned particle square, written into the quad batch.
#include "particles/part_render2.h"

#include <cmath>

bool nsPartRender2::AddQuad(float x, float y, float s, float angle, TColor32 color) {
    TLitVert* v = quadCount < capacity ? vertices + size_t(quadCount) * 4 : QuadAt(quadCount);
    if (!v) {
        return false;
    }
    // A local corner (lx, ly) = (+-h, +-h) lands at (x + lx cos + ly sin, y - lx sin + ly cos).
    const float h = s * 0.5f;
    const float hc = h * std::cos(angle);
    const float hs = h * std::sin(angle);
    // Top-left, bottom-left, bottom-right, top-right before turning, as every quad of the game.
    v[0].pos = TVec3{x - hc - hs, y + hs - hc, 0.0f};
    v[1].pos = TVec3{x - hc + hs, y + hs + hc, 0.0f};
    v[2].pos = TVec3{x + hc + hs, y - hs + hc, 0.0f};
    v[3].pos = TVec3{x + hc - hs, y - hs - hc, 0.0f};
    v[0].uv = TVec2{0.0f, 0.0f};
    v[1].uv = TVec2{0.0f, 1.0f};
    v[2].uv = TVec2{1.0f, 1.0f};
    v[3].uv = TVec2{1.0f, 0.0f};
    v[0].color = color;
    v[1].color = color;
    v[2].color = color;
    v[3].color = color;
    ++quadCount;
    return true;
}
