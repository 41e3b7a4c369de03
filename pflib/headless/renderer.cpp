// The headless renderer: records every state change and draw instead of drawing.
#include "pflib/headless/state.h"

#include <algorithm>
#include <vector>

namespace {

using headless::RenderRecord;

// A record carrying the state current at the moment of the call.
RenderRecord Current(RenderRecord::Kind kind) {
    // The setters must store their new value before calling this, or the record would carry the
    // old one.
    const headless::State& state = headless::GetState();
    RenderRecord record;
    record.kind = kind;
    record.texture = state.texture;
    record.blendMode = state.blendMode;
    record.mapU = state.mapU;
    record.mapV = state.mapV;
    return record;
}

// Drops the record while recording is off. Callers test the flag as well, earlier, to spare
// themselves the building of a record.
void Record(RenderRecord&& record) {
    headless::State& state = headless::GetState();
    if (state.recording) {
        state.records.push_back(std::move(record));
    }
}

} // namespace

TRenderer* TRenderer::GetInstance() {
    static TRenderer renderer;
    return &renderer;
}

void TRenderer::SetOption(const str& name, const str& value) {
    if (!headless::GetState().recording) {
        return;
    }
    // An option is kept only in its record, not in the state, so later draws do not show it.
    RenderRecord record = Current(RenderRecord::kOption);
    record.option = name.std() + "=" + value.std();
    Record(std::move(record));
}

bool TRenderer::Begin2d() {
    if (headless::GetState().recording) {
        Record(Current(RenderRecord::kBegin2d));
    }
    return true;
}

void TRenderer::End2d() {
    if (headless::GetState().recording) {
        Record(Current(RenderRecord::kEnd2d));
    }
}

// The name is stored even while recording is off, so the first draw after recording is switched on
// still carries the right texture. A null reference clears it to the empty name.
void TRenderer::SetTexture(const TTextureRef& texture) {
    headless::State& state = headless::GetState();
    if (texture) {
        state.texture = texture->GetName().std();
    } else {
        state.texture.clear();
    }
    if (state.recording) {
        Record(Current(RenderRecord::kSetTexture));
    }
}

void TRenderer::SetBlendMode(int mode) {
    headless::State& state = headless::GetState();
    // Kept up to date with recording off too, as for the texture.
    state.blendMode = mode;
    if (state.recording) {
        Record(Current(RenderRecord::kSetBlendMode));
    }
}

void TRenderer::SetTextureMapMode(int u, int v) {
    headless::State& state = headless::GetState();
    state.mapU = u;
    state.mapV = v;
    if (state.recording) {
        Record(Current(RenderRecord::kSetMapMode));
    }
}

void TRenderer::DrawVertices(int type, const TVertexSet& vertices) {
    headless::State& state = headless::GetState();
    // Counted before the recording test, so DrawCount also works for benchmarks that record
    // nothing.
    ++state.drawCount;
    if (!state.recording) {
        return;
    }
    RenderRecord record = Current(RenderRecord::kDraw);
    record.drawType = type;
    // A set without vertices is still recorded as a draw, with an empty list.
    if (vertices.GetVertices()) {
        record.vertices.assign(vertices.GetVertices(), vertices.GetVertices() + vertices.GetCount());
    }
    Record(std::move(record));
}

// Vertices and indices are copied into the record, so the caller may reuse or free its buffers
// after the call.
void TRenderer::DrawIndexedVertices(int type, const TVertexSet& vertices, const uint16_t* indices,
                                    uint32_t count) {
    headless::State& state = headless::GetState();
    ++state.drawCount;
    if (!state.recording) {
        return;
    }
    RenderRecord record = Current(RenderRecord::kDrawIndexed);
    record.drawType = type;
    if (vertices.GetVertices()) {
        record.vertices.assign(vertices.GetVertices(), vertices.GetVertices() + vertices.GetCount());
    }
    if (indices) {
        record.indices.assign(indices, indices + count);
    }
    Record(std::move(record));
}

void TRenderer::DrawQuads(const TVertexSet& vertices) {
    // Recorded as the indexed triangle list it draws, so a record reads the same either way.
    if (!headless::GetState().recording) {
        // DrawIndexedVertices, which counts the draw otherwise, is not reached on this path.
        // Either way one DrawQuads call adds exactly one.
        ++headless::GetState().drawCount;
        return;
    }
    // Vertices beyond the last full group of four are left out: 10 vertices give 2 quads, 8
    // recorded vertices and 12 indices.
    const uint32_t quads = vertices.GetCount() / 4;
    std::vector<uint16_t> indices(size_t(quads) * 6);
    for (uint32_t q = 0; q < quads; ++q) {
        // Each quad is split along the diagonal from its first to its third corner: quad 1 starts
        // at vertex 4 and gives 4, 5, 6 and 4, 6, 7.
        const auto first = uint16_t(q * 4);
        const uint16_t quad[6] = {first, uint16_t(first + 1), uint16_t(first + 2),
                                  first, uint16_t(first + 2), uint16_t(first + 3)};
        std::copy(quad, quad + 6, indices.begin() + ptrdiff_t(q) * 6);
    }
    DrawIndexedVertices(kDrawTriangles, TVertexSet(vertices.GetVertices(), quads * 4), indices.data(),
                        uint32_t(indices.size()));
}

// All squares go into one draw: 3 squares make 12 vertices and a single kDrawIndexed record of 18
// indices. With a count of 0 an empty draw is still recorded and counted.
void TRenderer::DrawTurnedSquares(const TTurnedSquare* squares, uint32_t count) {
    // Recorded as the quads it draws, so a record reads the same as a draw of the quads themselves.
    if (!headless::GetState().recording) {
        // Counted here because DrawQuads, and the count behind it, is skipped.
        ++headless::GetState().drawCount;
        return;
    }
    std::vector<TLitVert> vertices(size_t(count) * 4);
    for (uint32_t i = 0; i < count; ++i) {
        // Each square fills its own four vertices, so square 2 starts at vertex 8.
        TurnedSquareQuad(squares[i], &vertices[size_t(i) * 4]);
    }
    DrawQuads(TVertexSet(vertices.data(), uint32_t(vertices.size())));
}
