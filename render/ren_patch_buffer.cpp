// The quad batch: growing vertex and index arrays and the one indexed draw per flush.
#include "render/ren_patch_buffer.h"

#include <cstdlib>

nsRenPatchBuffer::~nsRenPatchBuffer() {
    std::free(indices);
    std::free(vertices);
}

void nsRenPatchBuffer::Reserve(uint32_t n) {
    if (n > kMaxQuads) {
        n = kMaxQuads;
    }
    if (n == 0) {
        return;
    }
    // The index list is written once per growth, only for the added quads; the old part stays valid.
    auto* grownIndices = static_cast<uint16_t*>(std::realloc(indices, size_t(n) * 6 * sizeof(uint16_t)));
    if (!grownIndices) {
        return;
    }
    indices = grownIndices;
    for (uint32_t q = capacity; q < n; ++q) {
        uint16_t* quad = indices + size_t(q) * 6;
        const auto first = static_cast<uint16_t>(q * 4);
        quad[0] = first;
        quad[1] = static_cast<uint16_t>(first + 1);
        quad[2] = static_cast<uint16_t>(first + 2);
        quad[3] = first;
        quad[4] = static_cast<uint16_t>(first + 2);
        quad[5] = static_cast<uint16_t>(first + 3);
    }
    auto* grownVertices = static_cast<TLitVert*>(std::realloc(vertices, size_t(n) * 4 * sizeof(TLitVert)));
    if (!grownVertices) {
        return;
    }
    vertices = grownVertices;
    capacity = n;
}

void nsRenPatchBuffer::Flush(uint32_t count) {
    if (count > capacity) {
        return;
    }
    // The renderer knows the index pattern, so it need not read it: the list is drawn as quads.
    TRenderer::GetInstance()->DrawQuads(TVertexSet(vertices, count * 4));
}

TLitVert* nsRenPatchBuffer::QuadAt(uint32_t quadCount) {
    if (quadCount >= capacity) {
        Reserve(capacity + kGrowQuads);
    }
    if (quadCount >= capacity) {
        return nullptr;
    }
    return vertices + size_t(quadCount) * 4;
}
