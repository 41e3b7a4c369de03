// An opaque quad over the whole of a redrawn rectangle: what lies beneath need not be drawn.
#include "pflib/sdl/part_cover.h"

namespace sdlbackend {

bool HidesRect(const DrawState& state, bool textureOpaque, const TLitVert* vertices, const uint16_t* quad,
               float x0, float y0, float x1, float y1) {
    const uint16_t corners[4] = {quad[0], quad[1], quad[2], quad[5]};
    const PrimitiveBox box = BoxOf(vertices, corners, 4);
    if (box.x0 > x0 || box.y0 > y0 || box.x1 < x1 || box.y1 < y1 || box.x0 >= box.x1 || box.y0 >= box.y1) {
        return false;
    }
    // Each vertex on a corner of the box, q0 and q2 opposite, q1 and q5 the other two: the two triangles
    // fill the box and nothing else.
    int at[4];
    for (int k = 0; k < 4; ++k) {
        const TLitVert& v = vertices[corners[k]];
        if ((v.pos.x != box.x0 && v.pos.x != box.x1) || (v.pos.y != box.y0 && v.pos.y != box.y1)) {
            return false;
        }
        at[k] = (v.pos.x == box.x1 ? 1 : 0) | (v.pos.y == box.y1 ? 2 : 0);
    }
    if ((at[0] ^ at[2]) != 3 || (at[1] ^ at[3]) != 3 || at[1] == at[0] || at[1] == at[2]) {
        return false;
    }
    if (state.blend == TRenderer::kBlendOpaque) {
        return true;
    }
    if (state.blend != TRenderer::kBlendNormal || !textureOpaque) {
        return false;
    }
    for (const uint16_t corner : corners) {
        if (vertices[corner].color.GetAlpha() != 255) {
            return false;
        }
    }
    return true;
}

} // namespace sdlbackend
