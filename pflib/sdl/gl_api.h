// The OpenGL entry points the renderer uses, looked up at run time: the same set serves an OpenGL 2.1
// and an OpenGL ES 2.0 context.
#pragma once

#define GL_GLEXT_PROTOTYPES 1 // declarations only, for the pointer types; nothing links against them
#include <SDL2/SDL_opengl.h>

namespace sdlbackend {

#define VORPELUND_GL_FUNCTIONS(X)                                                                            \
    X(ActiveTexture)                                                                                         \
    X(AttachShader)                                                                                          \
    X(BindAttribLocation)                                                                                    \
    X(BindBuffer)                                                                                            \
    X(BindTexture)                                                                                           \
    X(BlendEquation)                                                                                         \
    X(BlendFunc)                                                                                             \
    X(BufferData)                                                                                            \
    X(BufferSubData)                                                                                         \
    X(Clear)                                                                                                 \
    X(ClearColor)                                                                                            \
    X(CompileShader)                                                                                         \
    X(CreateProgram)                                                                                         \
    X(CreateShader)                                                                                          \
    X(DeleteBuffers)                                                                                         \
    X(DeleteProgram)                                                                                         \
    X(DeleteShader)                                                                                          \
    X(DeleteTextures)                                                                                        \
    X(Disable)                                                                                               \
    X(DisableVertexAttribArray)                                                                              \
    X(DrawElements)                                                                                          \
    X(Enable)                                                                                                \
    X(EnableVertexAttribArray)                                                                               \
    X(GenBuffers)                                                                                            \
    X(GenTextures)                                                                                           \
    X(GetError)                                                                                              \
    X(GetIntegerv)                                                                                           \
    X(GetProgramiv)                                                                                          \
    X(GetShaderiv)                                                                                           \
    X(GetString)                                                                                             \
    X(GetUniformLocation)                                                                                    \
    X(LinkProgram)                                                                                           \
    X(PixelStorei)                                                                                           \
    X(ReadPixels)                                                                                            \
    X(Scissor)                                                                                               \
    X(ShaderSource)                                                                                          \
    X(TexImage2D)                                                                                            \
    X(TexParameteri)                                                                                         \
    X(TexSubImage2D)                                                                                         \
    X(Uniform1f)                                                                                             \
    X(Uniform1i)                                                                                             \
    X(Uniform4f)                                                                                             \
    X(UseProgram)                                                                                            \
    X(VertexAttribPointer)                                                                                   \
    X(Viewport)

// Desktop GL's fixed-function drawing: "texel times vertex colour" without any shader to compile.
#define VORPELUND_GL_FIXED_FUNCTIONS(X)                                                                      \
    X(ColorPointer)                                                                                          \
    X(EnableClientState)                                                                                     \
    X(LoadIdentity)                                                                                          \
    X(MatrixMode)                                                                                            \
    X(Ortho)                                                                                                 \
    X(TexCoordPointer)                                                                                       \
    X(TexEnvi)                                                                                               \
    X(VertexPointer)

struct GlApi {
#define VORPELUND_GL_MEMBER(name) decltype(&::gl##name) name = nullptr;
    VORPELUND_GL_FUNCTIONS(VORPELUND_GL_MEMBER)

    VORPELUND_GL_FIXED_FUNCTIONS(VORPELUND_GL_MEMBER)
#undef VORPELUND_GL_MEMBER
    bool fixedFunction = false; // all of the above were found (a desktop context)

    // Desktop GL only: which buffer ReadPixels reads (the damage check reads both). May be null.
    decltype(&::glReadBuffer) ReadBuffer = nullptr;

    // The browser's WebGL 2 (OpenGL ES 3): its shaders know which vertex they place (gl_VertexID) and
    // read integer textures, so particle records need not become vertices first. Off on the desktop.
    bool esShaders3 = false;

    bool es = false; // an OpenGL ES context: GLSL ES shaders
    // Textures of any size repeat: desktop GL and OpenGL ES 3 (WebGL 2); OpenGL ES 2.0 (WebGL 1) repeats
    // only power-of-two ones. Before any context: as desktop GL.
    bool repeatsAnySize = true;

    // Looks every entry point up in the current context; false when one is missing.
    bool Load(bool esContext);
};

// The entry points of the current context.
GlApi& Gl();

} // namespace sdlbackend
