// Drawing the frame's batched draws with two small shader programs and two streaming buffers.
#include "pflib/sdl/gl_renderer.h"

#include "pflib/sdl/display.h"
#include "pflib/sdl/frame_stats.h"
#include "pflib/sdl/gl_api.h"
#include "pflib/sdl/letterbox.h"
#include "pflib/sdl/line_pixels.h"
#include "pflib/sdl/texture_store.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace sdlbackend {

namespace {

static_assert(sizeof(TLitVert) == 24, "the vertex layout below reads TLitVert as packed");

// The longest line strip moved onto pixels; the game draws lines of two ends.
constexpr uint32_t kMaxPlacedLine = 64;

// The house background behind the board.
constexpr float kBackground[3] = {0x10 / 255.0f, 0x15 / 255.0f, 0x1f / 255.0f};

enum Attribute : unsigned { kPosition = 0, kColor = 1, kUv = 2 };

const char* const kVertexShader = R"(
attribute vec2 aPosition;
attribute vec4 aColor;
attribute vec2 aUv;
uniform vec4 uTransform;
varying vec4 vColor;
varying vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = vec4(aPosition * uTransform.xy + uTransform.zw, 0.0, 1.0);
}
)";

// The common case is exactly "texel times vertex colour", which Mesa's software rasteriser runs on its
// fast path; multiply mode has a program of its own.
const char* const kFragmentShader = R"(
uniform sampler2D uTexture;
varying vec4 vColor;
varying vec2 vUv;
void main() {
    gl_FragColor = texture2D(uTexture, vUv) * vColor;
}
)";

// Multiply mode fades a texel towards white by its transparency, as alpha fades the other modes.
const char* const kMultiplyShader = R"(
uniform sampler2D uTexture;
varying vec4 vColor;
varying vec2 vUv;
void main() {
    vec4 c = texture2D(uTexture, vUv) * vColor;
    gl_FragColor = vec4(mix(vec3(1.0), c.rgb, c.a), c.a);
}
)";

GLuint Compile(GLenum kind, const char* source) {
    const char* header = Gl().es ? "#version 100\nprecision mediump float;\n" : "#version 110\n";
    const char* parts[2] = {header, source};
    GLuint shader = Gl().CreateShader(kind);
    Gl().ShaderSource(shader, 2, parts, nullptr);
    Gl().CompileShader(shader);
    GLint ok = GL_FALSE;
    Gl().GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Gl().DeleteShader(shader);
        return 0;
    }
    return shader;
}

// Compiles and links one program of the shared vertex shader; 0 when the driver refuses it.
GLuint Link(const char* fragmentSource) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    GLuint program = 0;
    if (vertex && fragment) {
        program = Gl().CreateProgram();
        Gl().AttachShader(program, vertex);
        Gl().AttachShader(program, fragment);
        Gl().BindAttribLocation(program, kPosition, "aPosition");
        Gl().BindAttribLocation(program, kColor, "aColor");
        Gl().BindAttribLocation(program, kUv, "aUv");
        Gl().LinkProgram(program);
        GLint linked = GL_FALSE;
        Gl().GetProgramiv(program, GL_LINK_STATUS, &linked);
        if (!linked) {
            Gl().DeleteProgram(program);
            program = 0;
        }
    }
    if (vertex) {
        Gl().DeleteShader(vertex);
    }
    if (fragment) {
        Gl().DeleteShader(fragment);
    }
    return program;
}

// A run of normal blending whose texels and vertex colours are all fully opaque replaces what lies
// behind it exactly: drawn without blending it looks the same and skips reading the picture back.
DrawState Effective(const DrawState& state, const TLitVert* vertices, const uint16_t* indices,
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

} // namespace

bool GlRenderer::LinkPrograms() {
    const char* const sources[2] = {kFragmentShader, kMultiplyShader};
    for (int i = 0; i < 2; ++i) {
        Program& program = mPrograms[i];
        program = Program();
        program.id = Link(sources[i]);
        if (!program.id) {
            for (Program& made : mPrograms) {
                if (made.id) {
                    Gl().DeleteProgram(made.id);
                }
                made = Program();
            }
            return false;
        }
        Gl().UseProgram(program.id);
        program.transform = Gl().GetUniformLocation(program.id, "uTransform");
        Gl().Uniform1i(Gl().GetUniformLocation(program.id, "uTexture"), 0);
    }
    Gl().UseProgram(mPrograms[0].id);
    return true;
}

GlRenderer& GlRenderer::Instance() {
    static auto* renderer = new GlRenderer();
    return *renderer;
}

bool GlRenderer::Init() {
    // Desktop GL draws "texel times colour" and the multiply mode with its fixed functions: no shader
    // compiler is started, which keeps its state (some MiB) out of memory and its time out of the start.
    // VORPELUND_GL_SHADERS=1 takes the programs an OpenGL ES context needs, on any context.
    const char* shaders = std::getenv("VORPELUND_GL_SHADERS");
    mFixed = Gl().fixedFunction && !(shaders && *shaders && std::strcmp(shaders, "0") != 0);
    if (!mFixed && !LinkPrograms()) {
        return false;
    }
    mCurrent = 0;
    Gl().ActiveTexture(GL_TEXTURE0);

    // The buffers stay bound for the life of the context, so the attribute layout is set once.
    Gl().GenBuffers(1, &mVertexBuffer);
    Gl().GenBuffers(1, &mIndexBuffer);
    Gl().BindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    Gl().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
    const auto* pos = reinterpret_cast<const void*>(offsetof(TLitVert, pos));
    const auto* color = reinterpret_cast<const void*>(offsetof(TLitVert, color));
    const auto* uv = reinterpret_cast<const void*>(offsetof(TLitVert, uv));
    if (mFixed) {
        Gl().VertexPointer(2, GL_FLOAT, sizeof(TLitVert), pos);
        Gl().ColorPointer(4, GL_UNSIGNED_BYTE, sizeof(TLitVert), color);
        Gl().TexCoordPointer(2, GL_FLOAT, sizeof(TLitVert), uv);
        Gl().EnableClientState(GL_VERTEX_ARRAY);
        Gl().EnableClientState(GL_COLOR_ARRAY);
        Gl().EnableClientState(GL_TEXTURE_COORD_ARRAY);
        Gl().Enable(GL_TEXTURE_2D);
        Gl().TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        Gl().MatrixMode(GL_MODELVIEW);
        Gl().LoadIdentity();
        Gl().MatrixMode(GL_PROJECTION);
    } else {
        Gl().VertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(TLitVert), pos);
        Gl().VertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(TLitVert), color);
        Gl().VertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(TLitVert), uv);
        Gl().EnableVertexAttribArray(kPosition);
        Gl().EnableVertexAttribArray(kColor);
        Gl().EnableVertexAttribArray(kUv);
    }

    const uint8_t white[4] = {255, 255, 255, 255};
    Gl().GenTextures(1, &mWhiteTexture);
    Gl().BindTexture(GL_TEXTURE_2D, mWhiteTexture);
    Gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    Gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    Gl().TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    if (mFixed) {
        // The second unit, used by multiply mode only: the colour times its own alpha, so that the blend
        // "picture times colour plus picture times one minus alpha" fades the colour towards white.
        Gl().ActiveTexture(GL_TEXTURE1);
        Gl().TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
        Gl().TexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE);
        Gl().TexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_PREVIOUS);
        Gl().TexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
        Gl().TexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, GL_PREVIOUS);
        Gl().TexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_ALPHA);
        Gl().TexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_REPLACE);
        Gl().TexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_PREVIOUS);
        Gl().TexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
        Gl().BindTexture(GL_TEXTURE_2D, mWhiteTexture);
        Gl().ActiveTexture(GL_TEXTURE0);
    }
    mFixedW = mFixedH = 0;
    mBoundValid = false;
    mBlend = -1;
    mGameW = mGameH = 0;
    if (const char* check = std::getenv("VORPELUND_DAMAGE_CHECK"); check && *check && !mCheckLog) {
        mCheckLog = std::fopen(check, "w");
    }
    mForceRedraw = true;
    mReady = true;
    return true;
}

void GlRenderer::Shutdown() {
    if (!mReady) {
        return;
    }
    mBatch.Clear();
    Gl().DeleteTextures(1, &mWhiteTexture);
    Gl().DeleteBuffers(1, &mVertexBuffer);
    Gl().DeleteBuffers(1, &mIndexBuffer);
    for (Program& program : mPrograms) {
        if (program.id) {
            Gl().DeleteProgram(program.id);
        }
        program = Program();
    }
    mWhiteTexture = mVertexBuffer = mIndexBuffer = 0;
    mReady = false;
    mInPass = false;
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

bool GlRenderer::SameAsShown(int drawableW, int drawableH) const {
    const auto& vertices = mBatch.Vertices();
    const auto& indices = mBatch.Indices();
    const auto& runs = mBatch.Runs();
    if (mForceRedraw || mSubmittedEarly || drawableW != mShownW || drawableH != mShownH ||
        mShownTextureChanges != TextureStore::Instance().Changes() ||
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
    return std::memcmp(vertices.data(), mShownVertices.data(), vertices.size() * sizeof(TLitVert)) == 0 &&
           std::memcmp(indices.data(), mShownIndices.data(), indices.size() * sizeof(uint16_t)) == 0;
}

void GlRenderer::KeepAsShown(int drawableW, int drawableH) {
    // Handed over, not copied: a frame full of particles is a megabyte of vertices.
    mBatch.MoveInto(mShownVertices, mShownIndices, mShownRuns);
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
        Gl().Viewport(0, 0, drawableW, drawableH);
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
    Gl().Viewport(box.x, glY, box.w, box.h);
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
    if (mBatch.Empty() || mBatch.Runs()[0].lines || mBatch.Runs()[0].indexCount < 6) {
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
    mBatch.SetState(mPending);
    // Lines as the game gives them lie on pixel edges: they are moved onto the pixels they stand for.
    TLitVert line[kMaxPlacedLine];
    if (type == TRenderer::kDrawLineStrip && !indices && count <= kMaxPlacedLine) {
        const Letterbox box = Letterbox::Fit(mDrawableW, mDrawableH, mGameW, mGameH);
        if (box.w > 0 && box.h > 0) {
            std::copy(vertices, vertices + count, line);
            PlaceLineOnPixels(line, count, float(mGameW) / float(box.w), float(mGameH) / float(box.h));
            vertices = line;
        }
    }
    if (mBatch.Add(type, vertices, count, indices, indexCount) == DrawBatch::AddResult::kFull) {
        SubmitEarly();
        mBatch.Add(type, vertices, count, indices, indexCount);
    }
}

void GlRenderer::DrawQuads(const TLitVert* vertices, uint32_t count) {
    if (!mInPass) {
        return;
    }
    FrameStats::Instance().CountGameDraw();
    mBatch.SetState(mPending);
    if (mBatch.AddQuads(vertices, count) == DrawBatch::AddResult::kFull) {
        SubmitEarly();
        mBatch.AddQuads(vertices, count);
    }
}

void GlRenderer::Flush() {
    Submit();
    mBatch.Clear();
}

void GlRenderer::Submit() {
    if (!mReady || mBatch.Empty()) {
        return;
    }
    const auto& vertices = mBatch.Vertices();
    const auto& indices = mBatch.Indices();
    // Whole-buffer uploads let the driver hand out fresh storage instead of waiting on the last frame.
    Gl().BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(TLitVert)), vertices.data(),
                    GL_STREAM_DRAW);
    Gl().BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(),
                    GL_STREAM_DRAW);
    for (const DrawRun& run : mBatch.Runs()) {
        Apply(Effective(run.state, vertices.data(), indices.data() + run.firstIndex, run.indexCount));
        FrameStats::Instance().CountGlDraw();
        Gl().DrawElements(run.lines ? GL_LINES : GL_TRIANGLES, GLsizei(run.indexCount), GL_UNSIGNED_SHORT,
                          reinterpret_cast<const void*>(size_t(run.firstIndex) * sizeof(uint16_t)));
    }
}

void GlRenderer::Apply(const DrawState& state) {
    const bool sameTexture = mBoundValid && mBound.texture == state.texture && mBound.mapU == state.mapU &&
                             mBound.mapV == state.mapV;
    if (!sameTexture) {
        if (TextureStore::Instance().Bind(state.texture, state.mapU, state.mapV) == 0) {
            Gl().BindTexture(GL_TEXTURE_2D, mWhiteTexture);
        }
        mBound = state;
        mBoundValid = true;
    }
    ApplyBlend(state.blend);
}

void GlRenderer::ApplyBlend(int mode) {
    if (mode < TRenderer::kBlendNormal || mode > TRenderer::kBlendMultiply) {
        mode = TRenderer::kBlendNormal;
    }
    if (mode == mBlend) {
        return;
    }
    if (mode == TRenderer::kBlendOpaque) {
        Gl().Disable(GL_BLEND);
    } else if (mBlend == TRenderer::kBlendOpaque || mBlend < 0) {
        Gl().Enable(GL_BLEND);
    }
    switch (mode) {
    case TRenderer::kBlendAdd:
        Gl().BlendEquation(GL_FUNC_ADD);
        Gl().BlendFunc(GL_SRC_ALPHA, GL_ONE);
        break;
    case TRenderer::kBlendSubtract:
        // The picture behind loses the drawn colour, weighted by its alpha.
        Gl().BlendEquation(GL_FUNC_REVERSE_SUBTRACT);
        Gl().BlendFunc(GL_SRC_ALPHA, GL_ONE);
        break;
    case TRenderer::kBlendMultiply:
        Gl().BlendEquation(GL_FUNC_ADD);
        if (mFixed) {
            Gl().BlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA); // the colour comes times its alpha
        } else {
            Gl().BlendFunc(GL_DST_COLOR, GL_ZERO);
        }
        break;
    default:
        Gl().BlendEquation(GL_FUNC_ADD);
        Gl().BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        break;
    }
    const int program = mode == TRenderer::kBlendMultiply ? 1 : 0;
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

bool GlRenderer::DrawParts(int drawableW, int drawableH, int gameW, int gameH) {
    const Letterbox box = Letterbox::Fit(drawableW, drawableH, gameW, gameH);
    if (box.w <= 0 || box.h <= 0) {
        return false;
    }
    const double sx = double(box.w) / gameW;
    const double sy = double(box.h) / gameH;
    // A line reaches a drawable pixel past its ends, and rounding out to the drawable one more.
    const float margin = 1.0f + float(1.0 / std::min(sx, sy));
    const BatchView shown{mShownVertices.data(), mShownIndices.data(), mShownRuns.data(), mShownRuns.size()};
    if (!mDamage.Compute(shown, BatchView::Of(mBatch), gameW, gameH, margin)) {
        return false;
    }
    mParts.clear();
    mPartIndices.clear();
    mPartRuns.clear();
    mPartRunEnds.clear();
    const auto& vertices = mBatch.Vertices();
    const auto& indices = mBatch.Indices();
    for (const DamageRect& r : mDamage.Rects()) {
        // Only the draws that may reach the rectangle: bounds near it.
        const float x0 = float(r.x0) - 2.0f * margin;
        const float y0 = float(r.y0) - 2.0f * margin;
        const float x1 = float(r.x1) + 2.0f * margin;
        const float y1 = float(r.y1) + 2.0f * margin;
        for (const DrawRun& run : mBatch.Runs()) {
            const uint32_t step = run.lines ? 2 : 3;
            const auto first = uint32_t(mPartIndices.size());
            for (uint32_t i = run.firstIndex; i + step <= run.firstIndex + run.indexCount; i += step) {
                float minX = vertices[indices[i]].pos.x;
                float maxX = minX;
                float minY = vertices[indices[i]].pos.y;
                float maxY = minY;
                for (uint32_t k = 1; k < step; ++k) {
                    const TLitVert& v = vertices[indices[i + k]];
                    minX = std::min(minX, v.pos.x);
                    maxX = std::max(maxX, v.pos.x);
                    minY = std::min(minY, v.pos.y);
                    maxY = std::max(maxY, v.pos.y);
                }
                if (maxX >= x0 && minX <= x1 && maxY >= y0 && minY <= y1) {
                    mPartIndices.insert(mPartIndices.end(), &indices[i], &indices[i] + step);
                }
            }
            if (mPartIndices.size() > first) {
                mPartRuns.push_back({run.state, run.lines, first, uint32_t(mPartIndices.size()) - first});
            }
        }
        mPartRunEnds.push_back(uint32_t(mPartRuns.size()));
        // Rounded out to whole drawable pixels, inside the picture.
        const int dx0 = box.x + int(std::floor(r.x0 * sx));
        const int dx1 = std::min(box.x + box.w, box.x + int(std::ceil(r.x1 * sx)));
        const int dy0 = box.y + int(std::floor(r.y0 * sy));
        const int dy1 = std::min(box.y + box.h, box.y + int(std::ceil(r.y1 * sy)));
        mParts.push_back({dx0, drawableH - dy1, dx1 - dx0, dy1 - dy0});
    }
    if (mParts.empty()) {
        return true;
    }

    Gl().Viewport(box.x, drawableH - box.y - box.h, box.w, box.h);
    SetTransform();
    Gl().BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(TLitVert)), vertices.data(),
                    GL_STREAM_DRAW);
    Gl().BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mPartIndices.size() * sizeof(uint16_t)),
                    mPartIndices.data(), GL_STREAM_DRAW);
    Gl().Enable(GL_SCISSOR_TEST);
    Gl().ClearColor(kBackground[0], kBackground[1], kBackground[2], 1.0f);
    size_t run = 0;
    for (size_t i = 0; i < mParts.size(); ++i) {
        const PresentRect& part = mParts[i];
        Gl().Scissor(part.x, part.y, part.w, part.h);
        Gl().Clear(GL_COLOR_BUFFER_BIT);
        for (; run < mPartRunEnds[i]; ++run) {
            const DrawRun& r = mPartRuns[run];
            Apply(Effective(r.state, vertices.data(), mPartIndices.data() + r.firstIndex, r.indexCount));
            FrameStats::Instance().CountGlDraw();
            Gl().DrawElements(r.lines ? GL_LINES : GL_TRIANGLES, GLsizei(r.indexCount), GL_UNSIGNED_SHORT,
                              reinterpret_cast<const void*>(size_t(r.firstIndex) * sizeof(uint16_t)));
        }
    }
    Gl().Disable(GL_SCISSOR_TEST);
    return true;
}

void GlRenderer::ReadPicture(std::vector<uint8_t>& out) {
    out.resize(size_t(mCheckBox[2]) * mCheckBox[3] * 4);
    Gl().PixelStorei(GL_PACK_ALIGNMENT, 1);
    Gl().ReadPixels(mCheckBox[0], mCheckBox[1], mCheckBox[2], mCheckBox[3], GL_RGBA, GL_UNSIGNED_BYTE,
                    out.data());
}

// Pixels whose colour differs (alpha is not shown, so it does not count).
static size_t Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    size_t count = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
        count += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    }
    return count;
}

void GlRenderer::CheckParts(int drawableW, int drawableH, int gameW, int gameH) {
    const Letterbox box = Letterbox::Fit(drawableW, drawableH, gameW, gameH);
    mCheckBox[0] = box.x;
    mCheckBox[1] = drawableH - box.y - box.h;
    mCheckBox[2] = box.w;
    mCheckBox[3] = box.h;
    Gl().ReadBuffer(GL_BACK);
    ReadPicture(mCheckParts);
    // The same frame drawn whole over it: from here on the drawable holds the reference. Magenta first,
    // so that a clear wrongly left out shows.
    Gl().Viewport(0, 0, drawableW, drawableH);
    Gl().ClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    Gl().Clear(GL_COLOR_BUFFER_BIT);
    Clear(drawableW, drawableH, gameW, gameH);
    Submit();
    ReadPicture(mCheckWhole);
    std::fprintf(mCheckLog, "frame %llu parts %zu back_differs %zu\n", (unsigned long long)mFrameNumber,
                 mParts.size(), Differing(mCheckParts, mCheckWhole));
    mCheckFront = true;
}

void GlRenderer::CheckWholeShown() {
    mCheckWholeFront = false;
    const auto [drawableW, drawableH, gameW, gameH] = mCheckSize;
    const Letterbox box = Letterbox::Fit(drawableW, drawableH, gameW, gameH);
    mCheckBox[0] = box.x;
    mCheckBox[1] = drawableH - box.y - box.h;
    mCheckBox[2] = box.w;
    mCheckBox[3] = box.h;
    if (!Display::Instance().ReadWindow(mCheckBox[0], mCheckBox[1], mCheckBox[2], mCheckBox[3],
                                        mCheckParts)) {
        std::fprintf(mCheckLog, "frame %llu whole_unread\n", (unsigned long long)mFrameNumber);
        return;
    }
    // The frame on screen drawn once more, over magenta, as the reference.
    mBatch.SwapWith(mShownVertices, mShownIndices, mShownRuns);
    Gl().Viewport(0, 0, drawableW, drawableH);
    Gl().ClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    Gl().Clear(GL_COLOR_BUFFER_BIT);
    Clear(drawableW, drawableH, gameW, gameH);
    Submit();
    mBatch.SwapWith(mShownVertices, mShownIndices, mShownRuns);
    mFrameCleared = false;
    Gl().ReadBuffer(GL_BACK);
    ReadPicture(mCheckWhole);
    std::fprintf(mCheckLog, "frame %llu whole window_differs %zu\n", (unsigned long long)mFrameNumber,
                 Differing(mCheckParts, mCheckWhole));
    std::fflush(mCheckLog);
}

void GlRenderer::AfterPresent(bool copied) {
    if (mCheckWholeFront && copied) {
        CheckWholeShown();
    }
    mCheckWholeFront = false;
    if (!mCheckFront) {
        return;
    }
    mCheckFront = false;
    // What the window shows, read back from the window system in GL's row order.
    const bool read =
        Display::Instance().ReadWindow(mCheckBox[0], mCheckBox[1], mCheckBox[2], mCheckBox[3], mCheckParts);
    if (read) {
        std::fprintf(mCheckLog, "frame %llu window_differs %zu\n", (unsigned long long)mFrameNumber,
                     Differing(mCheckParts, mCheckWhole));
    } else {
        std::fprintf(mCheckLog, "frame %llu window_unread\n", (unsigned long long)mFrameNumber);
    }
    std::fflush(mCheckLog);
}

Presented GlRenderer::FinishFrame(int drawableW, int drawableH, int gameW, int gameH, double nowMs) {
    if (!mReady) {
        return Presented::kNothing;
    }
    ++mFrameNumber;
    if (mShowCounter) {
        mCounter.Tick(nowMs);
        mBatch.SetState(DrawState());
        mCounter.Draw(mBatch);
    }
    Presented result = Presented::kNothing;
    const bool same = SameAsShown(drawableW, drawableH);
    if (same) {
        mBatch.Clear();
    } else {
        // Parts only over a retained picture of the same size drawn from textures as they are now.
        bool comparable = mPartsAllowed && !mForceRedraw && !mSubmittedEarly && drawableW == mShownW &&
                          drawableH == mShownH && mShownTextureChanges == TextureStore::Instance().Changes();
        // Parts never reach the bars: another background colours them only in a whole frame.
        if (comparable && Letterbox::Fit(drawableW, drawableH, gameW, gameH).HasBars(drawableW, drawableH)) {
            float bar[3];
            BarColor(gameW, gameH, bar);
            comparable = std::equal(bar, bar + 3, mShownBar);
        }
        if (comparable && DrawParts(drawableW, drawableH, gameW, gameH)) {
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
    FrameStats::Instance().FrameDone(nowMs);
    return result;
}

} // namespace sdlbackend
