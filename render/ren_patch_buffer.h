// The quad batch: many textured quads of one texture and blend mode sent as one indexed draw.
#pragma once

#include "app/pflib.h"
#include "render/color32.h"

#include <cstdint>

// Owns the vertex array and a ready-made index list (quad q uses 4q+0,1,2 and 4q+0,2,3). Derived batches
// keep their own quad count and write the four vertices of each quad in the order top-left, bottom-left,
// bottom-right, top-right. The batch draws with whatever texture and blend mode the renderer has at the
// moment of the flush, so an owner flushes before it changes either.
class nsRenPatchBuffer {
  public:
    // 16-bit indices address at most 65,536 vertices.
    static constexpr uint32_t kMaxQuads = 16384;
    // Owners grow the batch in steps of this many quads; it never shrinks.
    static constexpr uint32_t kGrowQuads = 100;

    nsRenPatchBuffer() = default;
    virtual ~nsRenPatchBuffer();
    nsRenPatchBuffer(const nsRenPatchBuffer&) = delete;
    nsRenPatchBuffer& operator=(const nsRenPatchBuffer&) = delete;

    // Reallocates both arrays to n quads (at most kMaxQuads), keeping their contents, and writes the index
    // pattern for the added quads. 0 does nothing; when memory runs out the batch stays as it was.
    void Reserve(uint32_t n);
    // Draws the first count quads as one indexed triangle list; a count above the capacity draws nothing.
    void Flush(uint32_t count);

    // The four vertices of quad number quadCount, growing the batch by kGrowQuads when it is full. Null
    // when it cannot grow (the index limit, or no memory): the owner flushes and starts again at 0.
    TLitVert* QuadAt(uint32_t quadCount);

    uint16_t* indices = nullptr;  // 6 per quad of capacity
    TLitVert* vertices = nullptr; // 4 per quad of capacity
    uint32_t capacity = 0;        // quads both arrays hold
};
