// Untextured lines for the board grid and the controls' outlines.
#include "render/draw_lines.h"

#include "render/color32.h"

// Sends one line as a two-vertex strip in a draw call of its own, with the texture cleared first.
// Crosses and outlines are built from such lines, costing two and four draws. The blend mode is
// not set here, so whatever is current applies.
void DrawLine(const TVec2& from, const TVec2& to, const TColor& color) {
    TRenderer* renderer = TRenderer::GetInstance();
    renderer->SetTexture(TTextureRef());
    const TColor32 color32 = ToColor32(color);
    TLitVert line[2];
    line[0].pos = {from.x, from.y, 0.0f};
    line[0].color = color32;
    line[1].pos = {to.x, to.y, 0.0f};
    line[1].color = color32;
    renderer->DrawVertices(TRenderer::kDrawLineStrip, TVertexSet(line, 2));
}

void DrawCross(const TVec2& centre, const TColor& color, float extent) {
    const float half = extent / 2.0f;
    DrawLine({centre.x - half, centre.y}, {centre.x + half, centre.y}, color);
    DrawLine({centre.x, centre.y - half}, {centre.x, centre.y + half}, color);
}

void DrawRectOutline(float x1, float y1, float x2, float y2, const TVec2& offset) {
    const TColor yellow = {1.0f, 1.0f, 0.0f, 1.0f};
    // Corners 10, 20 and 50, 40 with offset 5, 5 give a = 15, 25 and b = 55, 45.
    const TVec2 a = {offset.x + x1, offset.y + y1};
    const TVec2 b = {offset.x + x2, offset.y + y2};
    DrawLine(a, {a.x, b.y}, yellow);
    DrawLine(a, {b.x, a.y}, yellow);
    DrawLine({a.x, b.y}, b, yellow);
    DrawLine({b.x, a.y}, b, yellow);
}
