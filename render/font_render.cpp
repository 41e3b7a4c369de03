// Glyph quads for the font manager's batch.
#include "render/font_render.h"

nsFontRender::nsFontRender() {
    Reserve(kInitialQuads);
}

void nsFontRender::AddGlyph(const nsGlyph& glyph, const TVec2& scale, const TColor32& color) {
    TLitVert* quad = QuadAt(quadCount);
    if (!quad) {
        // A line longer than the batch can address: draw what is there and go on with a new run.
        FlushQuads();
        quad = QuadAt(quadCount);
        if (!quad) {
            return;
        }
    }
    const float x0 = penX + glyph.offs.x * scale.x;
    const float y0 = penY - glyph.offs.y * scale.y;
    const float x1 = x0 + glyph.size.x * scale.x;
    const float y1 = y0 + glyph.size.y * scale.y;
    const float u0 = glyph.uvPos.x;
    const float v0 = glyph.uvPos.y;
    const float u1 = u0 + glyph.uvSize.x;
    const float v1 = v0 + glyph.uvSize.y;
    quad[0].pos = {x0, y0, 0.0f};
    quad[0].uv = {u0, v0};
    quad[1].pos = {x0, y1, 0.0f};
    quad[1].uv = {u0, v1};
    quad[2].pos = {x1, y1, 0.0f};
    quad[2].uv = {u1, v1};
    quad[3].pos = {x1, y0, 0.0f};
    quad[3].uv = {u1, v0};
    for (int i = 0; i < 4; ++i) {
        quad[i].color = color;
    }
    ++quadCount;
    penX += glyph.step * scale.x;
}

void nsFontRender::FlushQuads() {
    if (quadCount != 0) {
        Flush(quadCount);
        quadCount = 0;
    }
}
