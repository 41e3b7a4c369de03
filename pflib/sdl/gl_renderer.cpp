// Drawing the frame's batched draws: the passes, the GL state, and finishing a frame (whole, in parts or
// not at all).
#include "pflib/sdl/gl_renderer.h"

#include "pflib/sdl/frame_stats.h"
#include "pflib/sdl/gl_api.h"
#include "pflib/sdl/letterbox.h"
#include "pflib/sdl/line_pixels.h"
#include "pflib/sdl/texture_store.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace sdlbackend {

namespace {

static_assert(sizeof(TLitVert) == 24, "the vertex layout reads TLitVert as packed");

// The longest line strip moved onto pixels; the game draws lines of two ends.
constexpr uint32_t kMaxPlacedLine = 64;

} // namespace

GlRenderer& GlRenderer::Instance() {
    static auto* renderer = new GlRenderer();
    return *renderer;
}

DrawState GlRenderer::Effective(const DrawState& state, const TLitVert* vertices, const uint16_t* indices,
                                uint32_t count) {
    if (state.blend != TRenderer::kBlendNormal || !TextureStore::Instance().Opaque(state.texture)) {
        return state;
    }
    for (uint32_t i = 0; i < count; ++i) {
        if (vertices[indices[i]].color.GetAlpha() != 255) {
            return state;
        }
    }
    DrawState opaque = state;
    opaque.blend = TRenderer::kBlendOpaque;
    return opaque;
}

bool GlRenderer::Begin(int drawableW, int drawableH, int gameW, int gameH) {
    if (!mReady) {
        return false;
    }
    if (mBatch.Empty() && !mFrameCleared) {
        // The frame's first pass: textures follow the scale before anything is drawn with them.
        const Letterbox box = Letterbox::Fit(drawableW, drawableH, gameW, gameH);
        if (box.w > 0 && box.h > 0 && gameW > 0 && gameH > 0) {
            TextureStore& store = TextureStore::Instance();
            store.UseScale(std::min(double(box.w) / gameW, double(box.h) / gameH));
            store.TakeLoaded(); // a new picture changes the store, so the frame is drawn whole
        }
    }
    // Nothing reaches GL until the frame is finished and known to differ from the one on screen.
    mDrawableW = drawableW;
    mDrawableH = drawableH;
    mGameW = gameW;
    mGameH = gameH;
    mInPass = true;
    return true;
}

void GlRenderer::End() {
    mInPass = false;
}

void GlRenderer::SubmitEarly() {
    if (!mFrameCleared) {
        Clear(mDrawableW, mDrawableH, mGameW, mGameH);
    }
    Flush();
    mSubmittedEarly = true;
}

bool GlRenderer::SameAsShown(int drawableW, int drawableH) {
    mKnownPrefix = SIZE_MAX;
    const auto& vertices = mBatch.Vertices();
    const auto& indices = mBatch.Indices();
    const auto& runs = mBatch.Runs();
    if (mForceRedraw || mSubmittedEarly || mBatch.HasStraight() || mShownStraight || drawableW != mShownW ||
        drawableH != mShownH || mShownTextureChanges != TextureStore::Instance().Changes() ||
        vertices.size() != mShownVertices.size() || indices.size() != mShownIndices.size() ||
        runs.size() != mShownRuns.size()) {
        return false;
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        const DrawRun& a = runs[i];
        const DrawRun& b = mShownRuns[i];
        if (!(a.state == b.state) || a.lines != b.lines || a.firstIndex != b.firstIndex ||
            a.indexCount != b.indexCount) {
            return false;
        }
    }
    // Vertices are plain floats and bytes without padding: equal bytes, equal picture. An empty frame
    // has no storage to compare (memcmp of null is undefined even for no bytes).
    if (vertices.empty() || indices.empty()) {
        return vertices.empty() && indices.empty();
    }
    // The equal start is kept: the upload of a frame that differs sends only what follows it.
    mKnownPrefix = PrefixAsShown(vertices.size());
    return mKnownPrefix == vertices.size() &&
           std::memcmp(indices.data(), mShownIndices.data(), indices.size() * sizeof(uint16_t)) == 0;
}

void GlRenderer::KeepAsShown(int drawableW, int drawableH) {
    // Handed over, not copied: a frame full of particles is a megabyte of vertices.
    mShownStraight = mBatch.HasStraight();
    mBatch.MoveInto(mShownVertices, mShownIndices, mShownRuns);
    mVertexHolds = mVertexHolds == VertexHolds::kBatch ? VertexHolds::kShown : VertexHolds::kNothing;
    mShownW = drawableW;
    mShownH = drawableH;
    mShownTextureChanges = TextureStore::Instance().Changes();
}

void GlRenderer::Clear(int drawableW, int drawableH, int gameW, int gameH) {
    const Letterbox box = Letterbox::Fit(drawableW, drawableH, gameW, gameH);
    // GL counts rows from the bottom.
    const int glY = drawableH - box.y - box.h;
    const bool bars = box.HasBars(drawableW, drawableH);
    // A first draw that hides the whole picture makes clearing it wasted work, except on a new buffer.
    const bool covered = !mClearAll && FirstDrawCovers(gameW, gameH);
    mClearAll = false;
    if (bars) {
        BarColor(gameW, gameH, mShownBar);
        SetViewport(0, 0, drawableW, drawableH);
        Gl().ClearColor(mShownBar[0], mShownBar[1], mShownBar[2], 1.0f);
        Gl().Clear(GL_COLOR_BUFFER_BIT);
    }
    if (!covered) {
        if (bars) {
            Gl().Enable(GL_SCISSOR_TEST);
            Gl().Scissor(box.x, glY, box.w, box.h);
        }
        Gl().ClearColor(kBackground[0], kBackground[1], kBackground[2], 1.0f);
        Gl().Clear(GL_COLOR_BUFFER_BIT);
        if (bars) {
            Gl().Disable(GL_SCISSOR_TEST); // the viewport alone keeps draws off the bars
        }
    }
    SetViewport(box.x, glY, box.w, box.h);
    mGameW = gameW;
    mGameH = gameH;
    SetTransform();
    mFrameCleared = true;
}

void GlRenderer::BarColor(int gameW, int gameH, float rgb[3]) const {
    for (int c = 0; c < 3; ++c) {
        rgb[c] = kBackground[c];
    }
    uint8_t edge[3];
    if (!FirstDrawCovers(gameW, gameH) ||
        !TextureStore::Instance().EdgeColor(mBatch.Runs()[0].state.texture, edge)) {
        return;
    }
    // Tinted as the background is drawn (the first corner's colour; an opaque cover is drawn white).
    const TColor32 tint = mBatch.Vertices()[mBatch.Indices()[mBatch.Runs()[0].firstIndex]].color;
    const uint8_t tints[3] = {tint.GetRed(), tint.GetGreen(), tint.GetBlue()};
    for (int c = 0; c < 3; ++c) {
        rgb[c] = float(edge[c]) * float(tints[c]) / (255.0f * 255.0f);
    }
}

bool GlRenderer::FirstDrawCovers(int gameW, int gameH) const {
    if (mBatch.Empty() || mBatch.Runs()[0].lines || mBatch.Runs()[0].Apart() ||
        mBatch.Runs()[0].indexCount < 6) {
        return false;
    }
    const DrawRun& run = mBatch.Runs()[0];
    const TLitVert* vertices = mBatch.Vertices().data();
    const uint16_t* indices = mBatch.Indices().data() + run.firstIndex;
    if (Effective(run.state, vertices, indices, 6).blend != TRenderer::kBlendOpaque) {
        return false;
    }
    // Two triangles of the picture's corners that share a diagonal: the whole rectangle.
    int corner[6];
    for (int i = 0; i < 6; ++i) {
        const TLitVert& v = vertices[indices[i]];
        const bool left = v.pos.x == 0.0f;
        const bool top = v.pos.y == 0.0f;
        if ((!left && v.pos.x != float(gameW)) || (!top && v.pos.y != float(gameH))) {
            return false;
        }
        corner[i] = (left ? 0 : 1) | (top ? 0 : 2);
    }
    int shared = 0;
    int sharedMask[2] = {0, 0};
    for (int i = 0; i < 3; ++i) {
        if (corner[i] == corner[(i + 1) % 3]) {
            return false; // a degenerate triangle
        }
        if (corner[3 + i] == corner[3 + (i + 1) % 3]) {
            return false;
        }
        for (int j = 3; j < 6; ++j) {
            if (corner[i] == corner[j] && shared < 2) {
                sharedMask[shared++] = corner[i];
            }
        }
    }
    // Opposite corners differ in both bits.
    return shared == 2 && (sharedMask[0] ^ sharedMask[1]) == 3 && corner[0] != corner[2] &&
           corner[3] != corner[5];
}

void GlRenderer::Draw(int type, const TLitVert* vertices, uint32_t count, const uint16_t* indices,
                      uint32_t indexCount) {
    if (!mInPass) {
        return;
    }
    FrameStats::Instance().CountGameDraw();
    ForgetSentBatch();
    mBatch.SetState(mPending);
    auto add = [&](const TLitVert* from) {
        if (mBatch.Add(type, from, count, indices, indexCount) == DrawBatch::AddResult::kFull) {
            SubmitEarly();
            mBatch.Add(type, from, count, indices, indexCount);
        }
    };
    // Lines as the game gives them lie on pixel edges: they are moved onto the pixels they stand for. The
    // copy is made for lines only: its vertices start zeroed, which every cell of the board would pay.
    if (type == TRenderer::kDrawLineStrip && !indices && count <= kMaxPlacedLine) {
        const Letterbox box = Letterbox::Fit(mDrawableW, mDrawableH, mGameW, mGameH);
        if (box.w > 0 && box.h > 0) {
            TLitVert line[kMaxPlacedLine];
            std::copy(vertices, vertices + count, line);
            PlaceLineOnPixels(line, count, float(mGameW) / float(box.w), float(mGameH) / float(box.h));
            add(line);
            return;
        }
    }
    add(vertices);
}

void GlRenderer::DrawQuads(const TLitVert* vertices, uint32_t count) {
    if (!mInPass) {
        return;
    }
    FrameStats::Instance().CountGameDraw();
    ForgetSentBatch();
    mBatch.SetState(mPending);
    if (DrawStraight(vertices, count)) {
        return;
    }
    if (mBatch.AddQuads(vertices, count) == DrawBatch::AddResult::kFull) {
        SubmitEarly();
        mBatch.AddQuads(vertices, count);
    }
}

void GlRenderer::Flush() {
    Submit();
    mBatch.Clear();
    mVertexHolds = VertexHolds::kNothing; // what GL holds is no frame's whole picture
}

void GlRenderer::Apply(const DrawState& state, bool squares) {
    const bool sameTexture = mBoundValid && mBound.texture == state.texture && mBound.mapU == state.mapU &&
                             mBound.mapV == state.mapV;
    if (!sameTexture) {
        if (TextureStore::Instance().Bind(state.texture, state.mapU, state.mapV) == 0) {
            Gl().BindTexture(GL_TEXTURE_2D, mWhiteTexture);
        }
        mBound = state;
        mBoundValid = true;
    }
    ApplyBlend(state.blend, squares);
}

void GlRenderer::ApplyBlend(int mode, bool squares) {
    if (mode < TRenderer::kBlendNormal || mode > TRenderer::kBlendMultiply) {
        mode = TRenderer::kBlendNormal;
    }
    const int program = (mode == TRenderer::kBlendMultiply ? 1 : 0) + (squares && mSquares ? 2 : 0);
    if (mode == mBlend && program == mCurrent) {
        return;
    }
    if (mode == mBlend) {
        mCurrent = program;
        Gl().UseProgram(mPrograms[program].id);
        SetTransform();
        return;
    }
    const bool on = mode != TRenderer::kBlendOpaque;
    if (mBlend < 0 || on != (mBlend != TRenderer::kBlendOpaque)) {
        if (on) {
            Gl().Enable(GL_BLEND);
        } else {
            Gl().Disable(GL_BLEND);
        }
    }
    // An opaque run leaves the blend set as it was: the next blended run sets only what differs.
    if (on) {
        GLenum equation = GL_FUNC_ADD;
        GLenum source = GL_SRC_ALPHA;
        GLenum destination = GL_ONE_MINUS_SRC_ALPHA;
        switch (mode) {
        case TRenderer::kBlendAdd:
            destination = GL_ONE;
            break;
        case TRenderer::kBlendSubtract:
            // The picture behind loses the drawn colour, weighted by its alpha.
            equation = GL_FUNC_REVERSE_SUBTRACT;
            destination = GL_ONE;
            break;
        case TRenderer::kBlendMultiply:
            source = GL_DST_COLOR;
            // With fixed functions the colour comes times its alpha.
            destination = mFixed ? GL_ONE_MINUS_SRC_ALPHA : GL_ZERO;
            break;
        default:
            break;
        }
        if (equation != mBlendEquation) {
            Gl().BlendEquation(equation);
            mBlendEquation = equation;
        }
        if (source != mBlendSource || destination != mBlendDestination) {
            Gl().BlendFunc(source, destination);
            mBlendSource = source;
            mBlendDestination = destination;
        }
    }
    if (program != mCurrent) {
        mCurrent = program;
        if (mFixed) {
            Gl().ActiveTexture(GL_TEXTURE1);
            if (program == 1) {
                Gl().Enable(GL_TEXTURE_2D);
            } else {
                Gl().Disable(GL_TEXTURE_2D);
            }
            Gl().ActiveTexture(GL_TEXTURE0);
        } else {
            Gl().UseProgram(mPrograms[program].id);
            SetTransform();
        }
    }
    mBlend = mode;
}

void GlRenderer::SetViewport(int x, int y, int w, int h) {
    const int viewport[4] = {x, y, w, h};
    if (std::equal(viewport, viewport + 4, mViewport)) {
        return;
    }
    Gl().Viewport(x, y, w, h);
    std::copy(viewport, viewport + 4, mViewport);
}

void GlRenderer::SetTransform() {
    if (mFixed) {
        if (mFixedW != mGameW || mFixedH != mGameH) {
            // Game pixels, y down.
            Gl().LoadIdentity();
            Gl().Ortho(0.0, double(mGameW), double(mGameH), 0.0, -1.0, 1.0);
            mFixedW = mGameW;
            mFixedH = mGameH;
        }
        return;
    }
    Program& program = mPrograms[mCurrent];
    if (program.gameW == mGameW && program.gameH == mGameH) {
        return;
    }
    // Game pixels, y down, onto the viewport's clip square.
    Gl().Uniform4f(program.transform, 2.0f / float(mGameW), -2.0f / float(mGameH), -1.0f, 1.0f);
    program.gameW = mGameW;
    program.gameH = mGameH;
}

void GlRenderer::AfterPresent(const PresentVerdict& verdict, const Presenter& presenter) {
    if (mCheckLog) {
        CheckShown(verdict.copied, presenter);
    }
    // What this present changed, for a back buffer that comes back older than the last frame.
    mDamage.Presented(mLastResult != Presented::kParts || verdict.drawWhole);
    if (verdict.drawWhole) {
        RedrawOnNewBuffer();
    }
}

void GlRenderer::DropFrame(double nowMs, bool pictureKept) {
    // Draws already sent reached the back buffer, which no longer holds the picture shown.
    mForceRedraw = mForceRedraw || !pictureKept || mSubmittedEarly;
    if (mSubmittedEarly) {
        mShownVertices.clear(); // part of the frame reached GL: never match it
        mShownRuns.clear();
        mShownW = -1;
    }
    mBatch.Clear();
    mInPass = false;
    mFrameCleared = false;
    mSubmittedEarly = false;
    mPressDue = false;
    mKnownPrefix = SIZE_MAX;
    FrameStats::Instance().FrameDone(nowMs);
}

Presented GlRenderer::FinishFrame(int drawableW, int drawableH, int gameW, int gameH, double nowMs,
                                  Presenter& presenter) {
    mShownFirst = false;
    if (!mReady) {
        return Presented::kNothing;
    }
    const int age = presenter.BackBufferAge();
    AllowParts(age >= 1);
    ++mFrameNumber;
    if (mShowCounter) {
        mCounter.Tick(nowMs);
        ForgetSentBatch();
        mBatch.SetState(DrawState());
        mCounter.Draw(mBatch);
    }
    Presented result = Presented::kNothing;
    const bool same = SameAsShown(drawableW, drawableH);
    if (same) {
        mBatch.Clear();
    } else {
        // Parts only over a retained picture of the same size drawn from textures as they are now.
        bool comparable = mPartsAllowed && !mForceRedraw && !mSubmittedEarly && !mBatch.HasStraight() &&
                          !mShownStraight && drawableW == mShownW && drawableH == mShownH &&
                          mShownTextureChanges == TextureStore::Instance().Changes();
        // Parts never reach the bars: another background colours them only in a whole frame.
        if (comparable && Letterbox::Fit(drawableW, drawableH, gameW, gameH).HasBars(drawableW, drawableH)) {
            float bar[3];
            BarColor(gameW, gameH, bar);
            comparable = std::equal(bar, bar + 3, mShownBar);
        }
        if (comparable && DrawParts(drawableW, drawableH, gameW, gameH, age, presenter)) {
            result = mParts.empty() ? Presented::kNothing : Presented::kParts;
            if (mCheckLog && Gl().ReadBuffer && result == Presented::kParts) {
                CheckParts(drawableW, drawableH, gameW, gameH);
            }
            KeepAsShown(drawableW, drawableH);
        } else {
            if (!mFrameCleared) {
                Clear(drawableW, drawableH, gameW, gameH);
            }
            if (mSubmittedEarly) {
                mShownVertices.clear(); // only part of this frame is still at hand: never match it
                mShownRuns.clear();
                mShownW = -1;
                Flush();
            } else {
                Submit();
                KeepAsShown(drawableW, drawableH);
            }
            result = Presented::kWhole;
            if (mCheckLog) {
                std::fprintf(mCheckLog, "frame %llu whole\n", (unsigned long long)mFrameNumber);
                // On the copy path a whole frame reaches the window the way parts do: checked the same.
                mCheckWholeFront = mPartsAllowed && Gl().ReadBuffer && mShownW == drawableW;
                const int size[4] = {drawableW, drawableH, gameW, gameH};
                std::copy(size, size + 4, mCheckSize);
            }
        }
    }
    mInPass = false;
    mFrameCleared = false;
    mSubmittedEarly = false;
    mForceRedraw = false;
    mPressDue = false;
    mKnownPrefix = SIZE_MAX; // the next frame's batch is compared anew
    FrameStats::Instance().FrameDone(nowMs);
    mLastResult = result;
    return result;
}

} // namespace sdlbackend
