// One line of bitmap text: measuring, aligning and drawing through the font manager's batch.
#include "render/text_draw.h"

#include "config/parse_reader.h"
#include "render/color32.h"
#include "render/font_manager.h"

#include <cmath>

// Measures a line of text, shifts it by its alignment and turns its characters into quads.
// DrawTextAligned scales the extent from MeasureText, derives the pen from it and hands over to
// DrawTextAt, which fills the font manager's one shared batch and flushes it per texture run.
// Characters index the glyph table as unsigned bytes, so codes above 127 never become negative
// indices.
TVec2 MeasureText(const nsFont* font, const char* text, uint32_t count) {
    if (!font || !text) {
        return {0.0f, 0.0f};
    }
    float width = 0.0f;
    for (uint32_t i = 0; text[i] != '\0' && (count == 0 || i < count); ++i) {
        width += font->glyphs[static_cast<uint8_t>(text[i])].step;
    }
    return {width, font->lineHeight};
}

void DrawTextAligned(int flags, const nsFont* font, const TVec2& scale, const char* text, const TVec2& pos,
                     const TColor& color) {
    if (!font) {
        return;
    }
    const TVec2 extent = MeasureText(font, text);
    const float width = scale.x * extent.x;
    const float height = scale.y * extent.y;

    float dx = 0.0f;
    // The centre value doubles as the mask of the horizontal part, so the right case can match
    // only while its bits lie within it; the vertical switch works the same way.
    switch (flags & kAlignHCenter) {
    case kAlignHCenter:
        dx = width / 2.0f;
        break;
    case kAlignRight:
        dx = width;
        break;
    default:
        break;
    }
    // Top and centre measure from the line's highest top, which lies lineHeight - descent above the pen.
    float dy = 0.0f;
    float descent = 0.0f;
    switch (flags & kAlignVCenter) {
    case kAlignVCenter:
        dy = height / 2.0f;
        descent = font->descent * scale.y;
        break;
    // With line height 20, descent 4, scale 1 and pos.y 100 the pen lands on 116, and the highest
    // top, 16 above it, on 100.
    case kAlignTop:
        dy = height;
        descent = font->descent * scale.y;
        break;
    default:
        break;
    }
    // Whole pixels keep the glyphs crisp.
    const TVec2 pen = {std::ceil(pos.x - dx), std::ceil(pos.y + dy - descent)};
    DrawTextAt(pen, font, text, scale, color);
}

void DrawTextAt(const TVec2& pen, const nsFont* font, const char* text, const TVec2& scale,
                const TColor& color) {
    if (!gFontManager || !font || !text || font->textures.empty()) {
        return;
    }
    TRenderer* renderer = TRenderer::GetInstance();
    nsFontRender& batch = gFontManager->render;
    const TTexture* current = font->textures.front().get();
    renderer->SetTexture(font->textures.front());

    batch.penX = pen.x;
    batch.penY = pen.y;
    // The batch is shared by all texts, so each one starts again at quad 0.
    batch.quadCount = 0;
    const TColor32 color32 = ToColor32(color);
    for (const char* c = text; *c != '\0'; ++c) {
        const nsGlyph& glyph = font->glyphs[static_cast<uint8_t>(*c)];
        // An undefined character has step 0, so skipping it agrees with the measured width.
        if (!glyph.texture) {
            continue;
        }
        // A space only moves the pen: it adds no quad and causes no texture change.
        if (*c == ' ') {
            batch.penX += glyph.step * scale.x;
            continue;
        }
        // A texture change flushes: the batch draws with the texture current at the flush.
        if (glyph.texture.get() != current) {
            batch.FlushQuads();
            renderer->SetTexture(glyph.texture);
            current = glyph.texture.get();
        }
        batch.AddGlyph(glyph, scale, color32);
    }
    // Draws the last run, which no texture change has flushed.
    batch.FlushQuads();
}
