// The font manager's quad batch: glyph quads of one text, one flush per run on one texture.
#pragma once

#include "render/font.h"
#include "render/ren_patch_buffer.h"

class nsFontRender : public nsRenPatchBuffer {
  public:
    static constexpr uint32_t kInitialQuads = 100;

    nsFontRender();

    // Appends the glyph at the pen and advances the pen by its step.
    void AddGlyph(const nsGlyph& glyph, const TVec2& scale, const TColor32& color);
    // Draws the quads appended so far, if any, and starts a new run.
    void FlushQuads();

    float penX = 0.0f;
    float penY = 0.0f;
    uint32_t quadCount = 0;
};
