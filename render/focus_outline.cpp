// Drawing the keyboard's frame as untextured bars, all in one draw per tone.
#include "render/focus_outline.h"

#include "app/pflib.h"
#include "render/color32.h"

namespace {

// Draws two nested frames, a wide dark one and then a narrower light one over its middle. Each
// frame is four bars gathered in a local vertex array and sent as one triangle list.
constexpr TColor kDark = {0.04f, 0.05f, 0.09f, 0.9f};
constexpr TColor kLight = {1.0f, 0.97f, 0.86f, 1.0f};
constexpr float kLightWidth = 2.0f;

// Writes two triangles that share a diagonal and moves out on by six vertices, so four calls in a
// row fill exactly the 24 of a frame.
void PutBar(TLitVert*& out, float x1, float y1, float x2, float y2, const TColor32& color) {
    const float xs[6] = {x1, x1, x2, x1, x2, x2};
    const float ys[6] = {y1, y2, y2, y1, y2, y1};
    for (int i = 0; i < 6; ++i) {
        out->pos = {xs[i], ys[i], 0.0f};
        out->color = color;
        out->uv = {0.0f, 0.0f};
        ++out;
    }
}

// Four bars of the given width inside the rectangle, corners drawn once.
void DrawFrame(float left, float top, float right, float bottom, float width, const TColor& color) {
    TLitVert vertices[24];
    TLitVert* out = vertices;
    const TColor32 color32 = ToColor32(color);
    PutBar(out, left, top, right, top + width, color32);
    PutBar(out, left, bottom - width, right, bottom, color32);
    // The side bars stop short of the top and bottom ones: the dark tone is translucent, and
    // overlapping corners would blend twice.
    PutBar(out, left, top + width, left + width, bottom - width, color32);
    PutBar(out, right - width, top + width, right, bottom - width, color32);
    TRenderer::GetInstance()->DrawVertices(TRenderer::kDrawTriangles, TVertexSet(vertices, 24));
}

} // namespace

void DrawFocusOutline(float left, float top, float right, float bottom) {
    TRenderer* renderer = TRenderer::GetInstance();
    renderer->SetTexture(TTextureRef());
    renderer->SetBlendMode(TRenderer::kBlendNormal);
    // Dark must come first. With left = 100 it covers 99 to 103 and the light bar then covers 100
    // to 102, leaving one dark pixel on each side.
    DrawFrame(left - 1.0f, top - 1.0f, right + 1.0f, bottom + 1.0f, kLightWidth + 2.0f, kDark);
    DrawFrame(left, top, right, bottom, kLightWidth, kLight);
}
