// Setting the renderer up on a new context and releasing it: the sprite programs (or the fixed
// functions of desktop GL), the streaming buffers, the attribute layout and the white texture.
#include "pflib/sdl/gl_renderer.h"

#include "pflib/sdl/gl_api.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace sdlbackend {

namespace {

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

// Turned squares (OpenGL ES 3): no vertex attributes. Vertex v is corner v & 3 of the run's square v >> 2,
// whose record (TTurnedSquare's five 32-bit words) is read from the texture of records, 256 squares a row.
// The corner (lx, ly) = h (sx, sy) lands at (x + lx cos + ly sin, y - lx sin + ly cos); the signs multiply
// exactly, so every sum rounds as it does for a quad placed by the processor.
const char* const kSquareShader = R"(#version 300 es
precision highp float;
precision highp int;
uniform highp usampler2D uSquares;
uniform vec4 uTransform;
uniform int uFirstSquare;
out vec4 vColor;
out vec2 vUv;
float Word(ivec2 at) {
    return uintBitsToFloat(texelFetch(uSquares, at, 0).r);
}
void main() {
    int square = uFirstSquare + (gl_VertexID >> 2);
    int corner = gl_VertexID & 3;
    ivec2 at = ivec2((square & 255) * 5, square >> 8);
    float x = Word(at);
    float y = Word(at + ivec2(1, 0));
    float hc = Word(at + ivec2(2, 0));
    float hs = Word(at + ivec2(3, 0));
    uint color = texelFetch(uSquares, at + ivec2(4, 0), 0).r;
    vColor = vec4(uvec4(color, color >> 8, color >> 16, color >> 24) & 255u) / 255.0;
    // Top-left, bottom-left, bottom-right, top-right before turning.
    float sx = corner < 2 ? -1.0 : 1.0;
    float sy = corner == 1 || corner == 2 ? 1.0 : -1.0;
    vUv = vec2(sx, sy) * 0.5 + 0.5;
    vec2 p = vec2(x + sx * hc + sy * hs, y - sx * hs + sy * hc);
    gl_Position = vec4(p * uTransform.xy + uTransform.zw, 0.0, 1.0);
}
)";

// The common case is exactly "texel times vertex colour", which Mesa's software rasteriser runs on its
// fast path; multiply mode has a program of its own. IN, TEXEL and FRAG_COLOR are the header's words for
// the GLSL version compiled (kFragmentHeaders).
const char* const kFragmentShader = R"(
uniform sampler2D uTexture;
IN vec4 vColor;
IN vec2 vUv;
void main() {
    FRAG_COLOR = TEXEL(uTexture, vUv) * vColor;
}
)";

// Multiply mode fades a texel towards white by its transparency, as alpha fades the other modes.
const char* const kMultiplyShader = R"(
uniform sampler2D uTexture;
IN vec4 vColor;
IN vec2 vUv;
void main() {
    vec4 c = TEXEL(uTexture, vUv) * vColor;
    FRAG_COLOR = vec4(mix(vec3(1.0), c.rgb, c.a), c.a);
}
)";

// A fragment shader's first lines for desktop GLSL, GLSL ES 1 and GLSL ES 3 (the program of squares, whose
// vertex shader is GLSL ES 3: the two must agree).
const char* const kFragmentHeaders[3] = {
    "#version 110\n#define IN varying\n#define TEXEL texture2D\n#define FRAG_COLOR gl_FragColor\n",
    "#version 100\nprecision mediump float;\n#define IN varying\n#define TEXEL texture2D\n"
    "#define FRAG_COLOR gl_FragColor\n",
    "#version 300 es\nprecision mediump float;\n#define IN in\n#define TEXEL texture\n"
    "#define FRAG_COLOR fragColor\nout vec4 fragColor;\n",
};

GLuint Compile(GLenum kind, const char* source, bool es3 = false) {
    // A source that names its version has its own header.
    const char* header = Gl().es ? "#version 100\nprecision mediump float;\n" : "#version 110\n";
    if (std::strncmp(source, "#version", 8) == 0) {
        header = "";
    } else if (kind == GL_FRAGMENT_SHADER) {
        header = kFragmentHeaders[es3 ? 2 : Gl().es ? 1 : 0];
    }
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

// Compiles and links one program; 0 when the driver refuses it.
// With es3, the fragment shader is compiled as GLSL ES 3, as the vertex shader must be.
GLuint Link(const char* vertexSource, const char* fragmentSource, bool es3 = false) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, es3);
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

} // namespace

bool GlRenderer::LinkPrograms() {
    const char* const sources[2] = {kFragmentShader, kMultiplyShader};
    // Programs 2 and 3 draw turned squares from their records, where the context's shaders can.
    const int programs = Gl().esShaders3 ? 4 : 2;
    mSquares = programs == 4;
    for (int i = 0; i < 4; ++i) {
        Program& program = mPrograms[i];
        program = Program();
        if (i >= programs) {
            continue;
        }
        program.id = Link(i < 2 ? kVertexShader : kSquareShader, sources[i % 2], i >= 2);
        if (!program.id && i >= 2) {
            mSquares = false; // the quads are placed by the processor instead
            continue;
        }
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
        if (i >= 2) {
            Gl().Uniform1i(Gl().GetUniformLocation(program.id, "uSquares"), 1);
            program.firstSquare = Gl().GetUniformLocation(program.id, "uFirstSquare");
        }
    }
    Gl().UseProgram(mPrograms[0].id);
    return true;
}

bool GlRenderer::Init() {
    // Desktop GL draws "texel times colour" and the multiply mode with its fixed functions: no shader
    // compiler is started, which keeps its state (some MiB) out of memory and its time out of the start.
    // VORPELUND_GL_SHADERS=1 takes the programs an OpenGL ES context needs, on any context.
    const char* shaders = std::getenv("VORPELUND_GL_SHADERS");
    mFixed = Gl().fixedFunction && !(shaders && *shaders && std::strcmp(shaders, "0") != 0);
    mSquares = false;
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
    mBoundIndices = mIndexBuffer;
    mVertexHolds = VertexHolds::kNothing;
    mVertexCapacity = 0;
    mGroupIndicesSent = false;
    MakeQuadIndices();
    mSquareArrays = true;
    mAttributesAt = 0;
    PointAttributes(mVertexBuffer);
    if (mFixed) {
        Gl().EnableClientState(GL_VERTEX_ARRAY);
        Gl().EnableClientState(GL_COLOR_ARRAY);
        Gl().EnableClientState(GL_TEXTURE_COORD_ARRAY);
        Gl().Enable(GL_TEXTURE_2D);
        Gl().TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        Gl().MatrixMode(GL_MODELVIEW);
        Gl().LoadIdentity();
        Gl().MatrixMode(GL_PROJECTION);
    } else {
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
    mBlendEquation = mBlendSource = mBlendDestination = 0;
    std::fill(mViewport, mViewport + 4, -1);
    mGameW = mGameH = 0;
    if (const char* check = std::getenv("VORPELUND_DAMAGE_CHECK"); check && *check && !mCheckLog) {
        mCheckLog = std::fopen(check, "w");
    }
    mForceRedraw = true;
    mReady = true;
    return true;
}

void GlRenderer::PointAttributes(unsigned buffer) {
    if (buffer == mAttributesAt) {
        return;
    }
    // The pointers take the buffer bound when they are set.
    if (buffer != mVertexBuffer) {
        Gl().BindBuffer(GL_ARRAY_BUFFER, buffer);
    }
    const auto* pos = reinterpret_cast<const void*>(offsetof(TLitVert, pos));
    const auto* color = reinterpret_cast<const void*>(offsetof(TLitVert, color));
    const auto* uv = reinterpret_cast<const void*>(offsetof(TLitVert, uv));
    if (mFixed) {
        Gl().VertexPointer(2, GL_FLOAT, sizeof(TLitVert), pos);
        Gl().ColorPointer(4, GL_UNSIGNED_BYTE, sizeof(TLitVert), color);
        Gl().TexCoordPointer(2, GL_FLOAT, sizeof(TLitVert), uv);
    } else {
        Gl().VertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(TLitVert), pos);
        Gl().VertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(TLitVert), color);
        Gl().VertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(TLitVert), uv);
    }
    if (buffer != mVertexBuffer) {
        Gl().BindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    }
    mAttributesAt = buffer;
}

void GlRenderer::UseVertexArrays(bool on) {
    if (on == mSquareArrays) {
        return;
    }
    // A draw of squares reads no vertex: with arrays on, GL would check them against its indices.
    for (unsigned attribute : {kPosition, kColor, kUv}) {
        if (on) {
            Gl().EnableVertexAttribArray(attribute);
        } else {
            Gl().DisableVertexAttribArray(attribute);
        }
    }
    mSquareArrays = on;
}

void GlRenderer::Shutdown() {
    if (!mReady) {
        return;
    }
    mBatch.Clear();
    if (!mStraightBuffers.empty()) {
        Gl().DeleteBuffers(GLsizei(mStraightBuffers.size()), mStraightBuffers.data());
    }
    mStraightBuffers.clear();
    mStraightUsed = 0;
    mShownStraight = false;
    Gl().DeleteTextures(1, &mWhiteTexture);
    Gl().DeleteBuffers(1, &mVertexBuffer);
    Gl().DeleteBuffers(1, &mIndexBuffer);
    Gl().DeleteBuffers(1, &mQuadIndexBuffer);
    if (mSquareTexture) {
        Gl().DeleteTextures(1, &mSquareTexture);
    }
    mSquareTexture = 0;
    mSquareRows = 0;
    mSquares = false;
    mSquareArrays = true;
    for (Program& program : mPrograms) {
        if (program.id) {
            Gl().DeleteProgram(program.id);
        }
        program = Program();
    }
    mWhiteTexture = mVertexBuffer = mIndexBuffer = mQuadIndexBuffer = mBoundIndices = mAttributesAt = 0;
    mVertexHolds = VertexHolds::kNothing;
    mReady = false;
    mInPass = false;
}

} // namespace sdlbackend
