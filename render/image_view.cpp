// Image views: a texture rectangle drawn as one rotated, tinted quad straight through the renderer.
#include "render/image_view.h"

#include "config/parse_reader.h"
#include "render/color32.h"

#include <cmath>

// Converts a pixel rectangle of a texture into normalized texture coordinates and draws it as a
// four-vertex triangle fan, without going through the quad batch. The constructor and Load fetch
// the texture first and then call SetTexRect, because the rectangle is divided by that texture's
// dimensions; after a change of texture the coordinates must be set again. Draw reads the
// placement fields as they stand, and DrawAt overwrites them before calling it.
nsImageView::nsImageView(const TVec2& texPos, const TVec2& texRectSize)
    : texture(TTexture::Get("textures/cells.png", 0)), texSize(texRectSize) {
    SetTexRect(texPos, texRectSize);
}

nsImageView::~nsImageView() = default;

void nsImageView::SetTexRect(const TVec2& texPos, const TVec2& texRectSize) {
    float w = 1.0f;
    float h = 1.0f;
    // With no texture or a zero dimension both divisors stay 1, which avoids a division by zero.
    if (texture && texture->GetWidth() != 0 && texture->GetHeight() != 0) {
        w = static_cast<float>(texture->GetWidth());
        h = static_cast<float>(texture->GetHeight());
    }
    // On a texture 256 wide, texPos.x 64 with width 0 gives rectW 192, so u runs from 0.25 to 1.
    const float rectW = texRectSize.x == 0.0f ? w - texPos.x : texRectSize.x;
    const float rectH = texRectSize.y == 0.0f ? h - texPos.y : texRectSize.y;
    uv0 = {texPos.x / w, texPos.y / h};
    uv1 = {uv0.x + rectW / w, uv0.y + rectH / h};
    hasTexRect = true;
}

bool nsImageView::Load(nsParseReader* reader) {
    const char* name = nullptr;
    if (reader && SelectKey(reader, "texture")) {
        name = GetString(reader);
    }
    texture = TTexture::Get(name ? name : "", 0);

    TVec2 texPos;
    if (reader && SelectKey(reader, "tex_pos")) {
        GetVector2(reader, &texPos.x, &texPos.y);
    }
    if (reader && SelectKey(reader, "tex_size")) {
        GetVector2(reader, &texSize.x, &texSize.y);
    } else {
        // Clears a size left by the constructor or an earlier Load, which would otherwise crop the
        // new texture.
        texSize = {0.0f, 0.0f};
    }
    SetTexRect(texPos, texSize);
    return true;
}

void nsImageView::Draw() {
    TRenderer* renderer = TRenderer::GetInstance();
    renderer->SetTexture(texture);

    // Local corners in quad order: top-left, bottom-left, bottom-right, top-right.
    const TVec2 local[4] = {{0.0f, 0.0f}, {0.0f, size.y}, {size.x, size.y}, {size.x, 0.0f}};
    TLitVert quad[4];
    if (angle == 0.0f) {
        for (int i = 0; i < 4; ++i) {
            quad[i].pos = {pos.x - origin.x + local[i].x, pos.y - origin.y + local[i].y, 0.0f};
        }
    } else {
        // Counter-clockwise on a screen whose y grows downward.
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        for (int i = 0; i < 4; ++i) {
            // Corners are taken relative to the pivot before turning, so the pivot itself lands on
            // pos. At a quarter turn (c = 0, s = 1) a corner at x 10, y 0 ends at pos.y - 10,
            // straight above it.
            const float x = local[i].x - origin.x;
            const float y = local[i].y - origin.y;
            quad[i].pos = {pos.x + x * c + y * s, pos.y - x * s + y * c, 0.0f};
        }
    }
    const TVec2 t0 = hasTexRect ? uv0 : TVec2{0.0f, 0.0f};
    const TVec2 t1 = hasTexRect ? uv1 : TVec2{1.0f, 1.0f};
    quad[0].uv = {t0.x, t0.y};
    quad[1].uv = {t0.x, t1.y};
    quad[2].uv = {t1.x, t1.y};
    quad[3].uv = {t1.x, t0.y};
    const TColor32 color32 = ToColor32(color);
    for (TLitVert& vertex : quad) {
        vertex.color = color32;
    }
    renderer->DrawVertices(TRenderer::kDrawTriangleFan, TVertexSet(quad, 4));
}

void nsImageView::DrawAt(const TVec2& drawSize, const TColor& drawColor, const TVec2& drawPos,
                         float drawAngle) {
    pos = drawPos;
    size = drawSize;
    color = drawColor;
    angle = drawAngle;
    // With the pivot reset, the quad also turns about its top-left corner; later Draw calls keep
    // this placement.
    origin = {0.0f, 0.0f};
    Draw();
}
