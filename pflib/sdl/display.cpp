// Opening the window and its context, fullscreen, letterbox mapping and presenting.
#include "pflib/sdl/display.h"

#include "app/pflib.h"
#include "pflib/backend.h"
#include "pflib/read_file.h"
#include "pflib/sdl/gl_api.h"
#include "pflib/sdl/gl_renderer.h"
#include "pflib/sdl/letterbox.h"
#include "pflib/sdl/texture_store.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace sdlbackend {

Display& Display::Instance() {
    static auto* display = new Display();
    return *display;
}

void Display::Open(int gameW, int gameH, bool fullscreen) {
    if (gameW <= 0 || gameH <= 0) {
        return;
    }
    mGameW = gameW;
    mGameH = gameH;
    if (mWindow) {
        if (fullscreen != IsFullscreen()) {
            ToggleFullscreen();
        }
        if (!IsFullscreen()) {
            SDL_SetWindowSize(mWindow, gameW, gameH);
        }
        return;
    }
    // OpenGL 2.1 first; a machine that only has OpenGL ES 2.0 (some ARM boards) gets that.
    if (!CreateWith(false, fullscreen) && !CreateWith(true, fullscreen)) {
        Fail("cannot create an OpenGL 2.1 or OpenGL ES 2.0 window");
    }
    SDL_SetWindowMinimumSize(mWindow, gameW / 4 > 0 ? gameW / 4 : 1, gameH / 4 > 0 ? gameH / 4 : 1);
    SetIcon();
    // A swap interval of 1 may be accepted and still not wait (Mesa under Xvfb): the pacer checks.
    mVsync = SDL_GL_SetSwapInterval(1) == 0;
    TextureStore::Instance().OnContextCreated();
}

bool Display::CreateWith(bool es, bool fullscreen) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0); // a flat 2D picture needs no depth or stencil
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    mWindow = SDL_CreateWindow(mTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, mGameW, mGameH,
                               flags);
    if (mWindow) {
        mContext = SDL_GL_CreateContext(mWindow);
    }
    if (mContext && SDL_GL_MakeCurrent(mWindow, mContext) == 0 && Gl().Load(es) &&
        GlRenderer::Instance().Init()) {
        return true;
    }
    if (mContext) {
        SDL_GL_DeleteContext(mContext);
        mContext = nullptr;
    }
    if (mWindow) {
        SDL_DestroyWindow(mWindow);
        mWindow = nullptr;
    }
    return false;
}

void Display::SetIcon() {
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> rgba;
    uint32_t w = 0;
    uint32_t h = 0;
    if (!pfcommon::ReadWholeFile("icons/vorpelund.png", bytes) ||
        !DecodePng(bytes.data(), bytes.size(), w, h, rgba)) {
        return;
    }
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), int(w), int(h), 32, int(w * 4),
                                                           SDL_PIXELFORMAT_RGBA32);
    if (icon) {
        SDL_SetWindowIcon(mWindow, icon);
        SDL_FreeSurface(icon);
    }
}

void Display::Fail(const char* what) {
    std::fprintf(stderr, "vorpelund: %s: %s\n", what, SDL_GetError());
    SDL_Quit();
    std::exit(1);
}

void Display::SetTitle(const std::string& title) {
    mTitle = title;
    if (mWindow) {
        SDL_SetWindowTitle(mWindow, mTitle.c_str());
    }
}

void Display::Close() {
    if (!mWindow) {
        return;
    }
    GlRenderer::Instance().Shutdown();
    TextureStore::Instance().OnContextDestroyed();
    SDL_GL_MakeCurrent(mWindow, nullptr);
    SDL_GL_DeleteContext(mContext);
    SDL_DestroyWindow(mWindow);
    mContext = nullptr;
    mWindow = nullptr;
    mShown = false;
}

bool Display::IsFullscreen() const {
    return mWindow && (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Display::ToggleFullscreen() {
    if (mWindow) {
        SDL_SetWindowFullscreen(mWindow, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
}

void Display::WindowToGame(int windowX, int windowY, int& gameX, int& gameY) const {
    gameX = windowX;
    gameY = windowY;
    if (!mWindow) {
        return;
    }
    // Pointer positions come in window points, which a HiDPI drawable has more pixels of.
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(mWindow, &w, &h);
    const GamePoint p = Letterbox::Fit(w, h, mGameW, mGameH).ToGame(windowX, windowY, mGameW, mGameH);
    gameX = p.x;
    gameY = p.y;
}

void Display::DrawableSize(int& w, int& h) const {
    w = h = 0;
    if (mWindow) {
        SDL_GL_GetDrawableSize(mWindow, &w, &h);
    }
}

bool Display::Swap() {
    if (!mWindow) {
        return false;
    }
    if (!mShown) {
        // The first frame is drawn before the window maps, so it never shows unpainted.
        SDL_ShowWindow(mWindow);
        mShown = true;
    }
    SDL_GL_SwapWindow(mWindow);
    const Uint32 flags = SDL_GetWindowFlags(mWindow);
    return (flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

void Display::SetVsync(bool on) {
    if (mWindow) {
        mVsync = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0 && on;
    }
}

double Display::RefreshHz() const {
    SDL_DisplayMode mode{};
    if (mWindow && SDL_GetWindowDisplayMode(mWindow, &mode) == 0 && mode.refresh_rate > 0) {
        return mode.refresh_rate;
    }
    return 60.0;
}

} // namespace sdlbackend
