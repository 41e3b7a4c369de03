// Sending the frame's streams to GL: only the vertices that changed since the shown frame, and runs of
// quads drawn from indices made once, so that a steady picture uploads next to nothing.
#include "pflib/sdl/gl_renderer.h"

#include "pflib/sdl/frame_stats.h"
#include "pflib/sdl/gl_api.h"
#include "pflib/sdl/letterbox.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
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

size_t GlRenderer::PrefixAsShown(size_t n) const {
    return EqualPrefix(mBatch.Vertices().data(), mShownVertices.data(), n);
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
        first = mKnownPrefix != SIZE_MAX && n == shown ? mKnownPrefix : PrefixAsShown(std::min(n, shown));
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
    mKnownPrefix = SIZE_MAX;
}

unsigned GlRenderer::TakeStraightBuffer() {
    // A frame's first draw begins the buffers again: GL keeps what a draw already sent from one.
    if (mBatch.Empty()) {
        mStraightUsed = 0;
    }
    if (mStraightUsed == mStraightBuffers.size()) {
        if (mStraightBuffers.size() == kMaxStraightBuffers) {
            return 0;
        }
        unsigned buffer = 0;
        Gl().GenBuffers(1, &buffer);
        if (buffer == 0) {
            return 0;
        }
        mStraightBuffers.push_back(buffer);
    }
    return mStraightBuffers[mStraightUsed++];
}

bool GlRenderer::DrawStraight(const TLitVert* vertices, uint32_t count) {
    const uint32_t quads = count / 4;
    if (quads < kStraightQuads || !TakesStraight()) {
        return false;
    }
    const unsigned buffer = TakeStraightBuffer();
    if (buffer == 0) {
        return false;
    }
    Gl().BindBuffer(GL_ARRAY_BUFFER, buffer);
    Gl().BufferData(GL_ARRAY_BUFFER, GLsizeiptr(size_t(quads) * 4 * sizeof(TLitVert)), vertices,
                    GL_STREAM_DRAW);
    Gl().BindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    FrameStats::Instance().CountUpload(size_t(quads) * 4);
    mBatch.AddStraight(buffer, quads);
    return true;
}

void GlRenderer::UploadSquares() {
    static_assert(sizeof(TTurnedSquare) == 5 * sizeof(uint32_t), "a square's record is five texels");
    const std::vector<TTurnedSquare>& squares = mBatch.Squares();
    const auto count = uint32_t(squares.size());
    // Unit 1 holds the records, bound for good; the game's textures are bound on unit 0.
    Gl().ActiveTexture(GL_TEXTURE1);
    if (mSquareTexture == 0) {
        Gl().GenTextures(1, &mSquareTexture);
        Gl().BindTexture(GL_TEXTURE_2D, mSquareTexture);
        Gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        Gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    const uint32_t rows = (count + kRowSquares - 1) / kRowSquares;
    if (mSquareRows < rows) {
        // Room for a full pool of particles from the first: a filling pool does not make it again and again.
        mSquareRows = std::max(rows, kFirstSquareRows);
        Gl().TexImage2D(GL_TEXTURE_2D, 0, GL_R32UI, GLsizei(kRowSquares * 5), GLsizei(mSquareRows), 0,
                        GL_RED_INTEGER, GL_UNSIGNED_INT, nullptr);
    }
    const uint32_t whole = count / kRowSquares;
    const uint32_t rest = count % kRowSquares;
    if (whole > 0) {
        Gl().TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GLsizei(kRowSquares * 5), GLsizei(whole), GL_RED_INTEGER,
                           GL_UNSIGNED_INT, squares.data());
    }
    if (rest > 0) {
        Gl().TexSubImage2D(GL_TEXTURE_2D, 0, 0, GLint(whole), GLsizei(rest * 5), 1, GL_RED_INTEGER,
                           GL_UNSIGNED_INT, squares.data() + size_t(whole) * kRowSquares);
    }
    Gl().ActiveTexture(GL_TEXTURE0);
    FrameStats::Instance().CountUpload(count);
}

void GlRenderer::DrawSquares(const TTurnedSquare* squares, uint32_t count) {
    if (!mInPass) {
        return;
    }
    if (mSquares && TakesStraight()) {
        ForgetSentBatch();
        mBatch.SetState(mPending);
        if (mBatch.AddSquares(squares, count) == DrawBatch::AddResult::kAdded) {
            FrameStats::Instance().CountGameDraw();
            return;
        }
    }
    if (count >= kStraightQuads && TakesStraight()) {
        // Sent straight from quads placed here (WebGL 1). Kept between frames, never shrunk: a steady
        // frame allocates and clears nothing.
        if (mSquareQuads.size() < size_t(count) * 4) {
            mSquareQuads.resize(size_t(count) * 4);
        }
        for (uint32_t i = 0; i < count; ++i) {
            TurnedSquareQuad(squares[i], &mSquareQuads[size_t(i) * 4]);
        }
        DrawQuads(mSquareQuads.data(), count * 4);
        return;
    }
    // Placed straight into the batch: one pass over the quads, as DrawQuads' copy was.
    FrameStats::Instance().CountGameDraw();
    ForgetSentBatch();
    mBatch.SetState(mPending);
    if (mBatch.AddSquareQuads(squares, count) == DrawBatch::AddResult::kFull) {
        SubmitEarly();
        mBatch.AddSquareQuads(squares, count);
    }
}

void GlRenderer::Submit() {
    if (!mReady || mBatch.Empty()) {
        return;
    }
    const auto& vertices = mBatch.Vertices();
    const auto& indices = mBatch.Indices();
    const auto& runs = mBatch.Runs();
    UploadVertices();
    if (!mBatch.Squares().empty()) {
        UploadSquares();
    }
    // Each run as it is drawn: a straight run's vertices are not at hand to look at, so it is blended as
    // its state says.
    mRunStates.resize(runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        const DrawRun& run = runs[i];
        mRunStates[i] = run.Apart() ? run.state
                                    : Effective(run.state, vertices.data(), indices.data() + run.firstIndex,
                                                run.indexCount);
    }
    // Runs apart on the picture by two drawable pixels (a line's pixels lie within one of it) may swap.
    const Letterbox box = Letterbox::Fit(mDrawableW, mDrawableH, mGameW, mGameH);
    const float margin = box.w > 0 && box.h > 0
                             ? 2.0f * std::max(float(mGameW) / float(box.w), float(mGameH) / float(box.h))
                             : 1e9f;
    mMerger.Plan(runs, mRunStates.data(), vertices.data(), indices.data(), margin);
    const auto& groups = mMerger.Groups();
    const auto& order = mMerger.Order();
    // A group of one run of quads can read the fixed quad indices; every other group's indices go to GL in
    // one upload, a group after the other. Where some must, the small groups of quads go there too: a frame
    // then switches index buffers only for its big draws.
    auto fixedQuads = [&](const RunGroup& group, bool someUploaded) {
        const DrawRun& lead = runs[order[group.first]];
        return lead.Apart() || (group.count == 1 && lead.quads &&
                                (!someUploaded || lead.indexCount > RunMerger::kMostIndices));
    };
    bool someUploaded = false;
    for (const RunGroup& group : groups) {
        someUploaded = someUploaded || !fixedQuads(group, false);
    }
    mGroupIndices.clear();
    mGroupOffsets.resize(groups.size());
    for (size_t g = 0; g < groups.size(); ++g) {
        if (fixedQuads(groups[g], someUploaded)) {
            mGroupOffsets[g] = SIZE_MAX;
            continue;
        }
        mGroupOffsets[g] = mGroupIndices.size();
        for (uint32_t k = 0; k < groups[g].count; ++k) {
            const DrawRun& run = runs[order[groups[g].first + k]];
            mGroupIndices.insert(mGroupIndices.end(), indices.begin() + run.firstIndex,
                                 indices.begin() + run.firstIndex + run.indexCount);
        }
    }
    if (!mGroupIndices.empty()) {
        BindIndices(mIndexBuffer);
        // A picture whose runs stay as they were (a steady screen with something moving) finds its indices
        // in GL already. Else a whole-buffer upload lets the driver hand out fresh storage instead of
        // waiting on the last frame.
        if (!mGroupIndicesSent || mGroupIndices != mSentGroupIndices) {
            Gl().BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mGroupIndices.size() * sizeof(uint16_t)),
                            mGroupIndices.data(), GL_STREAM_DRAW);
            mSentGroupIndices = mGroupIndices;
            mGroupIndicesSent = true;
        }
    }
    for (size_t g = 0; g < groups.size(); ++g) {
        const DrawRun& lead = runs[order[groups[g].first]];
        if (lead.squares != 0) {
            // The records from unit 1, the squares' corners from the fixed quad pattern.
            UseVertexArrays(false);
            Apply(groups[g].state, true);
            Gl().Uniform1i(mPrograms[mCurrent].firstSquare, GLint(lead.firstSquare));
            FrameStats::Instance().CountGlDraw();
            BindIndices(mQuadIndexBuffer);
            Gl().DrawElements(GL_TRIANGLES, GLsizei(lead.indexCount), GL_UNSIGNED_SHORT, nullptr);
            continue;
        }
        UseVertexArrays(true);
        PointAttributes(lead.straight != 0 ? lead.straight : mVertexBuffer);
        Apply(groups[g].state);
        FrameStats::Instance().CountGlDraw();
        size_t offset = 0;
        uint32_t count = lead.indexCount;
        if (lead.straight != 0) {
            BindIndices(mQuadIndexBuffer);
        } else if (mGroupOffsets[g] == SIZE_MAX) {
            BindIndices(mQuadIndexBuffer);
            offset = size_t(indices[lead.firstIndex]) / 4 * 6;
        } else {
            BindIndices(mIndexBuffer);
            offset = mGroupOffsets[g];
            count = 0;
            for (uint32_t k = 0; k < groups[g].count; ++k) {
                count += runs[order[groups[g].first + k]].indexCount;
            }
        }
        Gl().DrawElements(lead.lines ? GL_LINES : GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_SHORT,
                          reinterpret_cast<const void*>(offset * sizeof(uint16_t)));
    }
    UseVertexArrays(true);
    PointAttributes(mVertexBuffer);
}

} // namespace sdlbackend
