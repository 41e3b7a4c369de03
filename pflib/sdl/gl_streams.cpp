// Sending the frame's streams to GL: only the vertices that changed since the shown frame, and runs of
// quads drawn from indices made once, so that a steady picture uploads next to nothing.
#include "pflib/sdl/gl_renderer.h"

#include "pflib/sdl/frame_stats.h"
#include "pflib/sdl/gl_api.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace sdlbackend {

namespace {

// Vertices are plain floats and bytes without padding: equal bytes, equal vertex.
size_t EqualPrefix(const TLitVert* a, const TLitVert* b, size_t n) {
    constexpr size_t kStep = 64;
    size_t i = 0;
    while (i + kStep <= n && std::memcmp(a + i, b + i, kStep * sizeof(TLitVert)) == 0) {
        i += kStep;
    }
    while (i < n && std::memcmp(a + i, b + i, sizeof(TLitVert)) == 0) {
        ++i;
    }
    return i;
}

// From this many quads a draw is sent straight (a full particle pool draws 10,000): below it, the GL
// calls of a buffer of its own cost more than copying the quads into the batch.
constexpr uint32_t kStraightQuads = 512;
// A frame with more such draws copies the rest.
constexpr size_t kMaxStraightBuffers = 32;

// Of the last n vertices of a and b (which end together).
size_t EqualSuffix(const TLitVert* aEnd, const TLitVert* bEnd, size_t n) {
    constexpr size_t kStep = 64;
    size_t i = 0;
    while (i + kStep <= n && std::memcmp(aEnd - i - kStep, bEnd - i - kStep, kStep * sizeof(TLitVert)) == 0) {
        i += kStep;
    }
    while (i < n && std::memcmp(aEnd - i - 1, bEnd - i - 1, sizeof(TLitVert)) == 0) {
        ++i;
    }
    return i;
}

} // namespace

void GlRenderer::MakeQuadIndices() {
    // Every quad a batch can hold: (0, 1, 2) and (0, 2, 3) from each multiple of 4.
    std::vector<uint16_t> pattern(size_t(DrawBatch::kMaxVertices) / 4 * 6);
    for (uint32_t q = 0; q < DrawBatch::kMaxVertices / 4; ++q) {
        const auto base = uint16_t(q * 4);
        const uint16_t quad[6] = {base, uint16_t(base + 1), uint16_t(base + 2),
                                  base, uint16_t(base + 2), uint16_t(base + 3)};
        std::copy(quad, quad + 6, &pattern[size_t(q) * 6]);
    }
    Gl().GenBuffers(1, &mQuadIndexBuffer);
    BindIndices(mQuadIndexBuffer);
    Gl().BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(pattern.size() * sizeof(uint16_t)), pattern.data(),
                    GL_STATIC_DRAW);
}

void GlRenderer::BindIndices(unsigned buffer) {
    if (buffer != mBoundIndices) {
        Gl().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
        mBoundIndices = buffer;
    }
}

void GlRenderer::UploadVertices() {
    const auto& vertices = mBatch.Vertices();
    const size_t n = vertices.size();
    if (mVertexHolds == VertexHolds::kBatch) {
        return; // sent already, and the batch has not changed since
    }
    // Where GL holds the shown frame, only the span between the equal start and the equal end is sent.
    size_t first = 0;
    size_t end = n;
    const bool overShown = mVertexHolds == VertexHolds::kShown && n * sizeof(TLitVert) <= mVertexCapacity;
    if (overShown) {
        const size_t shown = mShownVertices.size();
        first = EqualPrefix(vertices.data(), mShownVertices.data(), std::min(n, shown));
        if (n == shown) {
            end -= EqualSuffix(vertices.data() + n, mShownVertices.data() + n, n - first);
        }
    }
    // When most of it changed (a full pool of particles) one whole upload is cheaper than a part, in a
    // browser above all, and lets the driver hand out fresh storage.
    if (!overShown || 2 * (end - first) > n) {
        Gl().BufferData(GL_ARRAY_BUFFER, GLsizeiptr(n * sizeof(TLitVert)), vertices.data(), GL_DYNAMIC_DRAW);
        mVertexCapacity = n * sizeof(TLitVert);
        first = 0;
        end = n;
    } else if (first < end) {
        Gl().BufferSubData(GL_ARRAY_BUFFER, GLintptr(first * sizeof(TLitVert)),
                           GLsizeiptr((end - first) * sizeof(TLitVert)), vertices.data() + first);
    }
    FrameStats::Instance().CountUpload(end - first);
    mVertexHolds = VertexHolds::kBatch;
}

bool GlRenderer::DrawStraight(const TLitVert* vertices, uint32_t count) {
    const uint32_t quads = count / 4;
    if (quads < kStraightQuads || !TakesStraight()) {
        return false;
    }
    // A frame's first draw begins the buffers again: GL keeps what a draw already sent from one.
    if (mBatch.Empty()) {
        mStraightUsed = 0;
    }
    if (mStraightUsed == mStraightBuffers.size()) {
        if (mStraightBuffers.size() == kMaxStraightBuffers) {
            return false;
        }
        unsigned buffer = 0;
        Gl().GenBuffers(1, &buffer);
        if (buffer == 0) {
            return false;
        }
        mStraightBuffers.push_back(buffer);
    }
    const unsigned buffer = mStraightBuffers[mStraightUsed++];
    Gl().BindBuffer(GL_ARRAY_BUFFER, buffer);
    Gl().BufferData(GL_ARRAY_BUFFER, GLsizeiptr(size_t(quads) * 4 * sizeof(TLitVert)), vertices,
                    GL_STREAM_DRAW);
    Gl().BindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    FrameStats::Instance().CountUpload(size_t(quads) * 4);
    mBatch.AddStraight(buffer, quads);
    return true;
}

void GlRenderer::Submit() {
    if (!mReady || mBatch.Empty()) {
        return;
    }
    const auto& vertices = mBatch.Vertices();
    const auto& indices = mBatch.Indices();
    UploadVertices();
    // Runs of quads read the fixed quad indices; the others' are sent, from the first to the last.
    uint32_t first = UINT32_MAX;
    uint32_t end = 0;
    for (const DrawRun& run : mBatch.Runs()) {
        if (!run.quads) {
            first = std::min(first, run.firstIndex);
            end = std::max(end, run.firstIndex + run.indexCount);
        }
    }
    if (first < end) {
        BindIndices(mIndexBuffer);
        // A whole-buffer upload lets the driver hand out fresh storage instead of waiting on the last frame.
        Gl().BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr((end - first) * sizeof(uint16_t)),
                        indices.data() + first, GL_STREAM_DRAW);
    }
    for (const DrawRun& run : mBatch.Runs()) {
        PointAttributes(run.straight != 0 ? run.straight : mVertexBuffer);
        // A straight run's vertices are not at hand to look at: it is blended as its state says.
        Apply(run.straight != 0
                  ? run.state
                  : Effective(run.state, vertices.data(), indices.data() + run.firstIndex, run.indexCount));
        FrameStats::Instance().CountGlDraw();
        size_t offset = 0;
        if (run.straight != 0) {
            BindIndices(mQuadIndexBuffer);
        } else if (run.quads) {
            BindIndices(mQuadIndexBuffer);
            offset = size_t(indices[run.firstIndex]) / 4 * 6;
        } else {
            BindIndices(mIndexBuffer);
            offset = run.firstIndex - first;
        }
        Gl().DrawElements(run.lines ? GL_LINES : GL_TRIANGLES, GLsizei(run.indexCount), GL_UNSIGNED_SHORT,
                          reinterpret_cast<const void*>(offset * sizeof(uint16_t)));
    }
    PointAttributes(mVertexBuffer);
}

} // namespace sdlbackend
