// The turned particle square, written into the quad batch.
#include "particles/part_render2.h"

#include <cmath>

bool nsPartRender2::AddQuad(float x, float y, float s, float angle, TColor32 color) {
    TLitVert* v = QuadAt(quadCount);
    if (!v) {
        return false;
    }
    const float h = s * 0.5f;
    const float c = std::cos(angle);
    const float n = std::sin(angle);
    // Local corners top-left, bottom-left, bottom-right, top-right, as every quad of the game.
    const float lx[4] = {-h, -h, h, h};
    const float ly[4] = {-h, h, h, -h};
    const float u[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    const float w[4] = {0.0f, 1.0f, 1.0f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        v[i].pos = TVec3{x + lx[i] * c + ly[i] * n, y - lx[i] * n + ly[i] * c, 0.0f};
        v[i].color = color;
        v[i].uv = TVec2{u[i], w[i]};
    }
    ++quadCount;
    return true;
}
