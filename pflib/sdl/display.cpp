// Opening the window and its context, fullscreen, and the letterbox mapping of the pointer.
#include "pflib/sdl/display.h"

#include "app/pflib.h"
#include "pflib/backend.h"
#include "pflib/png_decode.h"
#include "pflib/read_file.h"
#include "pflib/sdl/browser.h"
#include "pflib/sdl/compositor_frames.h"
#include "pflib/sdl/event_pump.h"
#include "pflib/sdl/gl_api.h"
#include "pflib/sdl/gl_renderer.h"
#include "pflib/sdl/letterbox.h"
#include "pflib/sdl/presenter.h"
#include "pflib/sdl/texture_store.h"
#include "pflib/sdl/window_cover.h"
#include "pflib/sdl/xlib_calls.h"

#include <SDL2/SDL.h>
#if VORPELUND_X11
#include <X11/Xatom.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace sdlbackend {

namespace {

// Whether a window manager runs on the window's X screen (it names itself on the root window). Without
// one nobody grants fullscreen, and the engine sizes the window itself. Other systems always have one.
bool HasWindowManager(SDL_Window* window) {
#if !VORPELUND_X11
    (void)window;
    return true;
#else
    const XlibCalls& xlib = Xlib();
    ::Display* x = nullptr;
    Window xwindow = 0;
    if (!XWindowOf(window, x, xwindow) || !xlib.internAtom || !xlib.getProperty || !xlib.free) {
        return true;
    }
    const unsigned long check = xlib.internAtom(x, "_NET_SUPPORTING_WM_CHECK", 1);
    if (check == 0) {
        return false; // no client ever made the atom: no window manager either
    }
    unsigned long type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    const bool found = xlib.getProperty(x, RootWindow(x, DefaultScreen(x)), check, 0, 1, 0, XA_WINDOW, &type,
                                        &format, &count, &left, &data) == Success &&
                       count == 1;
    if (data) {
        xlib.free(data);
    }
    return found;
#endif
}

} // namespace

Display& Display::Instance() {
    static auto* display = new Display();
    return *display;
}

void Display::Open(int gameW, int gameH, bool fullscreen) {
    if (gameW <= 0 || gameH <= 0) {
        return;
    }
    Ready();
    mGameW = gameW;
    mGameH = gameH;
    if (mWindow) {
        if (fullscreen != IsFullscreen()) {
            ToggleFullscreen();
        }
        if (!IsFullscreen() && !kInBrowser) { // a page sizes its canvas itself
            SDL_SetWindowSize(mWindow, gameW, gameH);
        }
        return;
    }
    // The window and the GL driver take tens of milliseconds to come up; the game meanwhile loads its
    // data (textures wait for the context), and the first call that needs the window waits for it.
    // Until then this thread makes no X call, so the two never share the connection at once.
    mFailed = false;
    mPending = true;
    mOpenFullscreen = fullscreen;
    // Without threads (a browser) the window is made here; the page shows the loading bar meanwhile.
    if (!kThreads) {
        Create(fullscreen);
        return;
    }
    // An SDL thread: SDL frees what it keeps per thread (its error text) when the thread ends.
    mOpening = SDL_CreateThread(
        [](void* self) {
            auto* display = static_cast<Display*>(self);
            display->Create(display->mOpenFullscreen);
            return 0;
        },
        "window open", this);
    if (!mOpening) {
        Create(fullscreen);
    }
}

void Display::Create(bool fullscreen) {
    // OpenGL 2.1 first; a machine that only has OpenGL ES 2.0 (some ARM boards) gets that. A browser's
    // WebGL 2 is OpenGL ES 3.0, which repeats pictures of any size (the 3x art of the power-of-two
    // ones); WebGL 1, OpenGL ES 2.0, where a browser has no WebGL 2.
    if (!(!kInBrowser && CreateWith(false, fullscreen)) && !(kInBrowser && CreateWith(true, fullscreen, 3)) &&
        !CreateWith(true, fullscreen)) {
        mFailed = true;
        mError = SDL_GetError(); // SDL keeps its errors per thread
        return;
    }
    // Half the game's size: below it the text is no longer readable.
    SDL_SetWindowMinimumSize(mWindow, mGameW / 2 > 0 ? mGameW / 2 : 1, mGameH / 2 > 0 ? mGameH / 2 : 1);
    if (!kInBrowser) { // the page has its own icon
        SetIcon();
    }
    // A swap interval of 1 may be accepted and still not wait (Mesa under Xvfb): the pacer checks. A
    // browser's animation frames keep to the display already.
    mVsync = kInBrowser || SDL_GL_SetSwapInterval(1) == 0;
    mPresenter.Setup(mWindow);
    mPresenter.SetVsync(mVsync);
    SDL_GL_MakeCurrent(mWindow, nullptr); // handed over to the game's thread
}

void Display::Join() {
    if (mOpening) {
        SDL_WaitThread(mOpening, nullptr);
        mOpening = nullptr;
    }
    mPending = false;
    if (mFailed) {
        SDL_SetError("%s", mError.c_str());
        Fail("cannot create an OpenGL 2.1 or OpenGL ES 2.0 window");
    }
    SDL_GL_MakeCurrent(mWindow, mContext);
    if (mTitle != mCreatedTitle) {
        SDL_SetWindowTitle(mWindow, mTitle.c_str());
    }
    TextureStore::Instance().OnContextCreated();
    if (CompositorFrames::Instance().Watch(mWindow)) {
        // Swaps that waited for the compositor held the game's passes to its pace (37 a second under a
        // nested weston): the timer paces the game, the compositor's asks the pictures.
        SetVsync(false);
    }
    EventPump::Instance().StartPacing(RefreshHz(), mVsync);
    WindowCover::Instance().Watch(mWindow);
}

bool Display::CreateWith(bool es, bool fullscreen, int esMajor) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, es ? esMajor : 2);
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
    mWindow = SDL_CreateWindow(mCreatedTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, mGameW,
                               mGameH, flags);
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
    // While the window is being made, the title waits for it.
    if (mWindow && !mPending) {
        SDL_SetWindowTitle(mWindow, mTitle.c_str());
    }
}

void Display::Close() {
    Ready();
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
    mPresenter.Forget();
    CompositorFrames::Instance().Forget();
}

bool Display::IsFullscreen() const {
    Ready();
    return mWindow && (mOwnFullscreen || (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN) != 0);
}

void Display::ToggleFullscreen() {
    Ready();
    if (!mWindow) {
        return;
    }
    if (mOwnFullscreen) {
        // Back to where and how large the window was.
        SDL_SetWindowSize(mWindow, mWindowedRect.w, mWindowedRect.h);
        SDL_SetWindowPosition(mWindow, mWindowedRect.x, mWindowedRect.y);
        mOwnFullscreen = false;
        return;
    }
    if (IsFullscreen() || HasWindowManager(mWindow)) {
        SDL_SetWindowFullscreen(mWindow, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_Rect screen{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(mWindow), &screen) != 0) {
        return;
    }
    SDL_GetWindowPosition(mWindow, &mWindowedRect.x, &mWindowedRect.y);
    SDL_GetWindowSize(mWindow, &mWindowedRect.w, &mWindowedRect.h);
    SDL_SetWindowPosition(mWindow, screen.x, screen.y);
    SDL_SetWindowSize(mWindow, screen.w, screen.h);
    mOwnFullscreen = true;
}

void Display::WindowToGame(int windowX, int windowY, int& gameX, int& gameY) const {
    Ready();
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
    Ready();
    w = h = 0;
    if (mWindow) {
        SDL_GL_GetDrawableSize(mWindow, &w, &h);
    }
}

PresentVerdict Display::Present(const std::vector<PresentRect>* parts) {
    Ready();
    if (!mWindow) {
        return {};
    }
    if (!mShown) {
        // The first frame is drawn before the window maps, so it never shows unpainted.
        SDL_ShowWindow(mWindow);
        mShown = true;
        TellPage("gameShown");
    }
    int w = 0;
    int h = 0;
    DrawableSize(w, h);
    return mPresenter.Present(w, h, parts);
}

bool Display::IsVisible() const {
    Ready();
    // Before the first present the window is hidden on purpose: that frame shows it.
    return mWindow &&
           (!mShown || ((SDL_GetWindowFlags(mWindow) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0 &&
                        !WindowCover::Instance().Covered()));
}

void Display::SetVsync(bool on) {
    Ready();
    if (mWindow && !kInBrowser) {
        mVsync = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0 && on;
        mPresenter.SetVsync(mVsync);
    }
}

double Display::RefreshHz() const {
    Ready();
    SDL_DisplayMode mode{};
    if (mWindow && SDL_GetWindowDisplayMode(mWindow, &mode) == 0 && mode.refresh_rate > 0) {
        return mode.refresh_rate;
    }
    return 60.0;
}

} // namespace sdlbackend
