// The particle renderer: a quad batch of turned, coloured squares, one texture per run.
#pragma once

#include "render/ren_patch_buffer.h"

#include <cstdint>

class nsPartRender2 : public nsRenPatchBuffer {
  public:
    // Appends a square of side s centred on (x, y) and turned by angle, showing the whole texture; all
    // four corners carry color. False when the batch cannot grow (the quad is left out).
    bool AddQuad(float x, float y, float s, float angle, TColor32 color);

    uint32_t quadCount = 0; // quads written since the last flush
};
