// Gathering draws into one vertex and index stream, merging draws that share their state.
#include "pflib/sdl/draw_batch.h"

#include <bit>
#include <cstring>

namespace sdlbackend {

namespace {

// How many output indices a draw of count source indices makes; 0 when it draws nothing.
uint32_t OutputIndices(int type, uint32_t count) {
    switch (type) {
    case TRenderer::kDrawLineStrip:
        return count >= 2 ? (count - 1) * 2 : 0;
    case TRenderer::kDrawTriangleFan:
        return count >= 3 ? (count - 2) * 3 : 0;
    case TRenderer::kDrawTriangles:
        return count - count % 3; // a trailing partial triangle is dropped
    default:
        return 0;
    }
}

} // namespace

DrawBatch::AddResult DrawBatch::Add(int type, const TLitVert* vertices, uint32_t vertexCount,
                                    const uint16_t* indices, uint32_t indexCount) {
    if (!vertices || vertexCount == 0) {
        return AddResult::kRejected;
    }
    // A fan of four is a quad in the quad pattern (0, 1, 2) and (0, 2, 3): a picture drawn as one draws
    // from the fixed quad indices too.
    if (type == TRenderer::kDrawTriangleFan && !indices && vertexCount == 4) {
        return AddQuads(vertices, 4);
    }
    const uint32_t sourceCount = indices ? indexCount : vertexCount;
    const uint32_t outputCount = OutputIndices(type, sourceCount);
    if (outputCount == 0) {
        return AddResult::kRejected;
    }
    // Only the span of vertices the indices use is copied: a caller's buffer may hold more.
    uint32_t first = 0;
    uint32_t last = vertexCount - 1;
    if (indices) {
        first = indices[0];
        last = indices[0];
        for (uint32_t i = 0; i < indexCount; ++i) {
            first = indices[i] < first ? indices[i] : first;
            last = indices[i] > last ? indices[i] : last;
        }
        if (last >= vertexCount) {
            return AddResult::kRejected; // would read past the caller's vertices
        }
    }
    const uint32_t span = last - first + 1;
    if (span > kMaxVertices) {
        return AddResult::kRejected;
    }
    if (mVertices.size() + span > kMaxVertices) {
        return AddResult::kFull;
    }

    const bool lines = type == TRenderer::kDrawLineStrip;
    if (mRuns.empty() || !(mRuns.back().state == mState) || mRuns.back().lines != lines ||
        mRuns.back().Apart()) {
        mRuns.push_back({mState, lines, uint32_t(mIndices.size()), 0});
    }
    DrawRun& run = mRuns.back();
    run.quads = false;

    const auto base = uint16_t(mVertices.size());
    mVertices.insert(mVertices.end(), vertices + first, vertices + last + 1);
    auto source = [&](uint32_t i) { return uint16_t(base + (indices ? indices[i] - first : i)); };

    const size_t start = mIndices.size();
    mIndices.resize(start + outputCount);
    uint16_t* out = mIndices.data() + start;
    switch (type) {
    case TRenderer::kDrawLineStrip:
        for (uint32_t i = 0; i + 1 < sourceCount; ++i) {
            *out++ = source(i);
            *out++ = source(i + 1);
        }
        break;
    case TRenderer::kDrawTriangleFan:
        for (uint32_t i = 1; i + 1 < sourceCount; ++i) {
            *out++ = source(0);
            *out++ = source(i);
            *out++ = source(i + 1);
        }
        break;
    default:
        for (uint32_t i = 0; i < outputCount; ++i) {
            *out++ = source(i);
        }
        break;
    }
    run.indexCount += outputCount;
    return AddResult::kAdded;
}

DrawBatch::AddResult DrawBatch::AddQuads(const TLitVert* vertices, uint32_t vertexCount) {
    const uint32_t quads = vertexCount / 4;
    if (!vertices) {
        return AddResult::kRejected;
    }
    const AddResult begun = BeginQuads(quads);
    if (begun != AddResult::kAdded) {
        return begun;
    }
    const auto base = uint32_t(mVertices.size());
    mVertices.insert(mVertices.end(), vertices, vertices + size_t(quads) * 4);
    EndQuads(base, quads);
    return AddResult::kAdded;
}

DrawBatch::AddResult DrawBatch::AddSquareQuads(const TTurnedSquare* squares, uint32_t count) {
    if (!squares) {
        return AddResult::kRejected;
    }
    const AddResult begun = BeginQuads(count);
    if (begun != AddResult::kAdded) {
        return begun;
    }
    const auto base = uint32_t(mVertices.size());
    // Placed a few at a time where the cache holds them, then appended: one pass over the stream.
    constexpr uint32_t kChunk = 64;
    TLitVert chunk[kChunk * 4];
    for (uint32_t done = 0; done < count;) {
        const uint32_t n = count - done < kChunk ? count - done : kChunk;
        for (uint32_t i = 0; i < n; ++i) {
            TurnedSquareQuad(squares[done + i], chunk + size_t(i) * 4);
        }
        mVertices.insert(mVertices.end(), chunk, chunk + size_t(n) * 4);
        done += n;
    }
    EndQuads(base, count);
    return AddResult::kAdded;
}

DrawBatch::AddResult DrawBatch::BeginQuads(uint32_t quads) {
    if (quads == 0 || quads * 4 > kMaxVertices) {
        return AddResult::kRejected;
    }
    const bool joins =
        !mRuns.empty() && mRuns.back().state == mState && !mRuns.back().lines && !mRuns.back().Apart();
    // A new run of quads begins on a multiple of 4 vertices; the ones skipped are zeros no index reads.
    const size_t skipped = joins ? 0 : (4 - mVertices.size() % 4) % 4;
    if (mVertices.size() + skipped + quads * 4 > kMaxVertices) {
        return AddResult::kFull;
    }
    if (!joins) {
        mVertices.resize(mVertices.size() + skipped);
        if (skipped != 0) {
            std::memset(static_cast<void*>(mVertices.data() + mVertices.size() - skipped), 0,
                        skipped * sizeof(TLitVert));
        }
        mRuns.push_back({mState, false, uint32_t(mIndices.size()), 0, true});
    }
    return AddResult::kAdded;
}

void DrawBatch::EndQuads(uint32_t base, uint32_t quads) {
    const size_t start = mIndices.size();
    mIndices.resize(start + size_t(quads) * 6);
    // Each quad's six indices as a 64-bit and a 32-bit word, stepped by 4 per quad in every lane: the
    // pattern costs two stores a quad. Lanes are laid out in memory order (little-endian words).
    static_assert(std::endian::native == std::endian::little, "the index words below are little-endian");
    auto* out = reinterpret_cast<unsigned char*>(mIndices.data() + start);
    const uint64_t first = base;
    uint64_t head = first | (first + 1) << 16 | (first + 2) << 32 | first << 48;
    uint32_t tail = uint32_t(first + 2) | uint32_t(first + 3) << 16;
    for (uint32_t q = 0; q < quads; ++q, out += 12) {
        std::memcpy(out, &head, 8);
        std::memcpy(out + 8, &tail, 4);
        head += 0x0004000400040004ull;
        tail += 0x00040004u;
    }
    mRuns.back().indexCount += quads * 6;
}

void DrawBatch::AddStraight(unsigned buffer, uint32_t quads) {
    mRuns.push_back({mState, false, uint32_t(mIndices.size()), quads * 6, true, buffer});
    mHasStraight = true;
}

DrawBatch::AddResult DrawBatch::AddSquares(const TTurnedSquare* squares, uint32_t count) {
    // A run draws its squares from the fixed quad pattern from 0, which holds this many.
    constexpr uint32_t kMaxRunSquares = kMaxVertices / 4;
    if (!squares || count == 0 || count > kMaxRunSquares) {
        return AddResult::kRejected;
    }
    const bool joins = !mRuns.empty() && mRuns.back().squares != 0 && mRuns.back().state == mState &&
                       mRuns.back().squares + count <= kMaxRunSquares;
    if (!joins) {
        mRuns.push_back({mState, false, uint32_t(mIndices.size()), 0, true, 0, 0, uint32_t(mSquares.size())});
    }
    mSquares.insert(mSquares.end(), squares, squares + count);
    mRuns.back().squares += count;
    mRuns.back().indexCount += count * 6;
    mHasStraight = true;
    return AddResult::kAdded;
}

void DrawBatch::Clear() {
    mVertices.clear();
    mIndices.clear();
    mRuns.clear();
    mSquares.clear();
    mHasStraight = false;
}

} // namespace sdlbackend
