// The frame's draws gathered for the GPU: one vertex stream, one index stream, and runs of equal state.
#pragma once

#include "app/pflib.h"

#include <cstdint>
#include <vector>

namespace sdlbackend {

// The state a draw is made with. Consecutive draws of equal state (and of the same primitive) merge
// into one run, which becomes one GL draw.
struct DrawState {
    uint32_t texture = 0; // the backend's texture id; 0 draws untextured
    int blend = TRenderer::kBlendNormal;
    int mapU = TRenderer::kMapClamp;
    int mapV = TRenderer::kMapClamp;
    bool operator==(const DrawState&) const = default;
};

struct DrawRun {
    DrawState state;
    bool lines = false; // GL_LINES, else GL_TRIANGLES
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    // Only quads, from a first vertex that is a multiple of 4: its indices are the fixed quad pattern,
    // which GL keeps in a buffer made once, so they need no upload.
    bool quads = false;
    // A GL buffer that took this run's quads when they were drawn, from the caller's own vertices: the
    // run has no vertices or indices in the streams (its quads draw from the fixed pattern from 0).
    unsigned straight = 0;
    // A run of this many turned squares whose records are the batch's Squares() from firstSquare on: the
    // GPU places their corners (no vertices or indices in the streams).
    uint32_t squares = 0;
    uint32_t firstSquare = 0;
    // Drawn from somewhere else than the streams: no draw joins it.
    bool Apart() const { return straight != 0 || squares != 0; }
};

// The box of game pixels a primitive's vertices span (before any line width or rounding).
struct PrimitiveBox {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    bool Touches(float left, float top, float right, float bottom) const {
        return x1 >= left && x0 <= right && y1 >= top && y0 <= bottom;
    }
};

// The box of the primitive whose count (2 for a line, 3 for a triangle) indices start at indices. The
// damage of a frame and its redraw in parts measure primitives alike through this.
inline PrimitiveBox BoxOf(const TLitVert* vertices, const uint16_t* indices, uint32_t count) {
    PrimitiveBox box{vertices[indices[0]].pos.x, vertices[indices[0]].pos.y, vertices[indices[0]].pos.x,
                     vertices[indices[0]].pos.y};
    for (uint32_t k = 1; k < count; ++k) {
        const TLitVert& v = vertices[indices[k]];
        box.x0 = v.pos.x < box.x0 ? v.pos.x : box.x0;
        box.y0 = v.pos.y < box.y0 ? v.pos.y : box.y0;
        box.x1 = v.pos.x > box.x1 ? v.pos.x : box.x1;
        box.y1 = v.pos.y > box.y1 ? v.pos.y : box.y1;
    }
    return box;
}

class DrawBatch {
  public:
    // 16-bit indices address at most this many vertices; a full batch is flushed and begun again.
    static constexpr uint32_t kMaxVertices = 65536;

    enum class AddResult { kAdded, kFull, kRejected };

    void SetState(const DrawState& state) { mState = state; }
    const DrawState& State() const { return mState; }

    // Adds one draw of the given type (TRenderer::EDrawType) with the current state. Fans become
    // triangles and line strips become line pairs (a fan of four vertices is added as a quad). indices may
    // be null (the vertices in order).
    // kFull: the batch has no room; flush it and add again. kRejected: nothing to draw (an unknown type,
    // too few vertices, an index past the vertices, or more vertices than any batch holds).
    AddResult Add(int type, const TLitVert* vertices, uint32_t vertexCount, const uint16_t* indices,
                  uint32_t indexCount);

    // Adds vertexCount / 4 quads in the quad corner order as triangles (0, 1, 2) and (0, 2, 3): one copy
    // of the vertices and no index list to read. A run of quads starts on a multiple of 4 vertices (up to
    // three unused vertices before it), so that it draws from the fixed quad indices. Results as Add's.
    AddResult AddQuads(const TLitVert* vertices, uint32_t vertexCount);
    // The quads TurnedSquareQuad makes of count squares, placed straight into the vertex stream. Results
    // as AddQuads'.
    AddResult AddSquareQuads(const TTurnedSquare* squares, uint32_t count);
    // A run of quads already sent to the GL buffer `buffer`, with the current state. It joins no other
    // run and no draw joins it.
    void AddStraight(unsigned buffer, uint32_t quads);
    // Turned squares with the current state, their records copied as they are; they join a run of
    // squares of the same state just before. kRejected: none, or more than one run may draw.
    AddResult AddSquares(const TTurnedSquare* squares, uint32_t count);
    // The frame's square records, in the order the runs draw them.
    const std::vector<TTurnedSquare>& Squares() const { return mSquares; }
    // Whether a run is in some buffer of its own: such a frame cannot be compared vertex by vertex.
    bool HasStraight() const { return mHasStraight; }

    // Hands the frame's streams to the caller (the picture on screen) and takes the caller's in their
    // place, emptied: their storage is reused, nothing is copied.
    void MoveInto(std::vector<TLitVert>& vertices, std::vector<uint16_t>& indices,
                  std::vector<DrawRun>& runs) {
        mVertices.swap(vertices);
        mIndices.swap(indices);
        mRuns.swap(runs);
        Clear();
    }

    // Trades streams with the caller, keeping both as they are (the damage check redraws a shown frame).
    void SwapWith(std::vector<TLitVert>& vertices, std::vector<uint16_t>& indices,
                  std::vector<DrawRun>& runs) {
        mVertices.swap(vertices);
        mIndices.swap(indices);
        mRuns.swap(runs);
    }

    bool Empty() const { return mRuns.empty(); }
    void Clear();

    const std::vector<TLitVert>& Vertices() const { return mVertices; }
    const std::vector<uint16_t>& Indices() const { return mIndices; }
    const std::vector<DrawRun>& Runs() const { return mRuns; }

  private:
    // The run that `quads` more quads join or begin (kAdded: the vertex stream now ends where they go), and
    // their indices from vertex `base` once they are in.
    AddResult BeginQuads(uint32_t quads);
    void EndQuads(uint32_t base, uint32_t quads);

    DrawState mState;
    // Kept between frames: a steady frame allocates nothing.
    std::vector<TLitVert> mVertices;
    std::vector<uint16_t> mIndices;
    std::vector<DrawRun> mRuns;
    std::vector<TTurnedSquare> mSquares;
    bool mHasStraight = false;
};

} // namespace sdlbackend
