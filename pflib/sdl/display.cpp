// Opening the window and its context, fullscreen, letterbox mapping and presenting.
#include "pflib/sdl/display.h"

#include "app/pflib.h"
#include "pflib/backend.h"
#include "pflib/png_decode.h"
#include "pflib/read_file.h"
#include "pflib/sdl/browser.h"
#include "pflib/sdl/event_pump.h"
#include "pflib/sdl/gl_api.h"
#include "pflib/sdl/gl_renderer.h"
#include "pflib/sdl/letterbox.h"
#include "pflib/sdl/texture_store.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// The copies and the damage check read and write through X; a browser has none.
#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
#define VORPELUND_X11 1
#else
#define VORPELUND_X11 0
#endif

namespace sdlbackend {

namespace {

#if VORPELUND_X11

// The few Xlib calls the copies and the damage check need, found at run time: SDL has Xlib loaded
// already, and the game links none of it.
struct XlibCalls {
    using GetImage = XImage* (*)(::Display*, Window, int, int, unsigned, unsigned, unsigned long, int);
    using ErrorHandler = int (*)(::Display*, XErrorEvent*);
    using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
    using Sync = int (*)(::Display*, int);
    using GetGeometry = int (*)(::Display*, Drawable, Window*, int*, int*, unsigned*, unsigned*, unsigned*,
                                unsigned*);
    using InternAtom = unsigned long (*)(::Display*, const char*, int);
    using GetProperty = int (*)(::Display*, Window, unsigned long, long, long, int, unsigned long,
                                unsigned long*, int*, unsigned long*, unsigned long*, unsigned char**);
    using Free = int (*)(void*);
    GetImage getImage = nullptr;
    GetGeometry getGeometry = nullptr;
    InternAtom internAtom = nullptr;
    GetProperty getProperty = nullptr;
    Free free = nullptr;
    SetErrorHandler setHandler = nullptr;
    Sync sync = nullptr;
};

const XlibCalls& Xlib() {
    static const XlibCalls calls = [] {
        XlibCalls c;
        if (void* xlib = SDL_LoadObject("libX11.so.6")) {
            c.getImage = reinterpret_cast<XlibCalls::GetImage>(SDL_LoadFunction(xlib, "XGetImage"));
            c.setHandler =
                reinterpret_cast<XlibCalls::SetErrorHandler>(SDL_LoadFunction(xlib, "XSetErrorHandler"));
            c.sync = reinterpret_cast<XlibCalls::Sync>(SDL_LoadFunction(xlib, "XSync"));
            c.getGeometry = reinterpret_cast<XlibCalls::GetGeometry>(SDL_LoadFunction(xlib, "XGetGeometry"));
            c.internAtom = reinterpret_cast<XlibCalls::InternAtom>(SDL_LoadFunction(xlib, "XInternAtom"));
            c.getProperty =
                reinterpret_cast<XlibCalls::GetProperty>(SDL_LoadFunction(xlib, "XGetWindowProperty"));
            c.free = reinterpret_cast<XlibCalls::Free>(SDL_LoadFunction(xlib, "XFree"));
        }
        if (!c.setHandler || !c.sync) {
            c = XlibCalls();
        }
        return c;
    }();
    return calls;
}

bool gCopyFailed = false;
#endif

// Whether a window manager runs on the window's X screen (it names itself on the root window). Without
// one nobody grants fullscreen, and the engine sizes the window itself. Other systems always have one.
bool HasWindowManager(SDL_Window* window) {
#if !VORPELUND_X11
    (void)window;
    return true;
#else
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    const XlibCalls& xlib = Xlib();
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !xlib.internAtom ||
        !xlib.getProperty || !xlib.free) {
        return true;
    }
    ::Display* x = info.info.x11.display;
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
    // OpenGL 2.1 first; a machine that only has OpenGL ES 2.0 (some ARM boards) gets that.
    // A browser's WebGL is OpenGL ES 2.0 only.
    if (!(!kInBrowser && CreateWith(false, fullscreen)) && !CreateWith(true, fullscreen)) {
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
    FindCopySubBuffer();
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
    UpdateRetained();
    TextureStore::Instance().OnContextCreated();
    EventPump::Instance().StartPacing(RefreshHz(), mVsync);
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

void Display::FindCopySubBuffer() {
    mCopySubBuffer = nullptr;
#if VORPELUND_X11
    const char* full = std::getenv("VORPELUND_FULL_FRAMES");
    const char* driver = SDL_GetCurrentVideoDriver();
    if ((full && *full && std::strcmp(full, "0") != 0) || !driver || std::strcmp(driver, "x11") != 0) {
        return;
    }
    // Looked up through SDL's loader: the game links no GLX of its own.
    using CurrentDisplay = void* (*)();
    using CurrentDrawable = unsigned long (*)();
    using QueryExtensions = const char* (*)(void*, int);
    auto display = reinterpret_cast<CurrentDisplay>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
    auto drawable = reinterpret_cast<CurrentDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
    auto query = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    if (!display || !drawable || !query || !Xlib().sync) {
        return;
    }
    mGlxDisplay = display();
    mGlxDrawable = drawable();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    int screen = 0;
    if (SDL_GetWindowWMInfo(mWindow, &info) && info.subsystem == SDL_SYSWM_X11) {
        screen = DefaultScreen(info.info.x11.display); // a macro: nothing of Xlib is linked
    }
    const char* extensions = mGlxDisplay ? query(mGlxDisplay, screen) : nullptr;
    if (!extensions || !mGlxDrawable || !std::strstr(extensions, "GLX_MESA_copy_sub_buffer")) {
        return;
    }
    mCopySubBuffer =
        reinterpret_cast<decltype(mCopySubBuffer)>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
#endif
}

bool Display::ReadWindow(int x, int y, int w, int h, std::vector<unsigned char>& rgba) {
#if !VORPELUND_X11
    (void)x, (void)y, (void)w, (void)h, (void)rgba;
    return false;
#else
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!mWindow || !SDL_GetWindowWMInfo(mWindow, &info) || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    const XlibCalls& xlib = Xlib();
    if (!xlib.getImage || !xlib.getGeometry) {
        return false;
    }
    int drawableW = 0;
    int drawableH = 0;
    DrawableSize(drawableW, drawableH);
    // A window being unmapped cannot be read: that error only means "not now".
    xlib.sync(info.info.x11.display, 0);
    const XlibCalls::ErrorHandler previous = xlib.setHandler([](::Display*, XErrorEvent*) { return 0; });
    // A window resized since the frame was drawn shows another picture: not now either.
    Window root = 0;
    int at = 0;
    unsigned realW = 0;
    unsigned realH = 0;
    unsigned border = 0;
    unsigned depth = 0;
    XImage* image = nullptr;
    if (xlib.getGeometry(info.info.x11.display, info.info.x11.window, &root, &at, &at, &realW, &realH,
                         &border, &depth) &&
        int(realW) == drawableW && int(realH) == drawableH) {
        image = xlib.getImage(info.info.x11.display, info.info.x11.window, x, drawableH - y - h, unsigned(w),
                              unsigned(h), ~0ul, ZPixmap);
        // ...and one resized while it was read as well.
        if (image && (!xlib.getGeometry(info.info.x11.display, info.info.x11.window, &root, &at, &at, &realW,
                                        &realH, &border, &depth) ||
                      int(realW) != drawableW || int(realH) != drawableH)) {
            image->f.destroy_image(image);
            image = nullptr;
        }
    }
    xlib.sync(info.info.x11.display, 0);
    xlib.setHandler(previous);
    if (!image) {
        return false;
    }
    const bool usable = image->bits_per_pixel == 32 && image->byte_order == LSBFirst &&
                        image->red_mask == 0xff0000 && image->blue_mask == 0xff;
    if (usable) {
        rgba.resize(size_t(w) * h * 4);
        for (int row = 0; row < h; ++row) {
            const auto* in =
                reinterpret_cast<const uint8_t*>(image->data) + size_t(h - 1 - row) * image->bytes_per_line;
            uint8_t* out = &rgba[size_t(row) * w * 4];
            for (int col = 0; col < w; ++col, in += 4, out += 4) {
                out[0] = in[2];
                out[1] = in[1];
                out[2] = in[0];
                out[3] = 255;
            }
        }
    }
    image->f.destroy_image(image);
    return usable;
#endif
}

void Display::UpdateRetained() {
    mRetained = mCopySubBuffer != nullptr && !mVsync;
    GlRenderer::Instance().AllowParts(mRetained);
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

bool Display::Present(const std::vector<PresentRect>* parts) {
    Ready();
    if (!mWindow) {
        return false;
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
    const bool resized = w != mPresentedW || h != mPresentedH;
    bool copied = false;
#if !VORPELUND_X11
    (void)parts; // only copies draw parts
#endif
    mPresentedW = w;
    mPresentedH = h;
    if (mRetained && resized) {
        // A copy right after a resize can reach past the driver's old buffers: this frame is swapped,
        // which leaves the back buffer undefined, so the next one is drawn whole.
        SDL_GL_SwapWindow(mWindow);
        GlRenderer::Instance().RedrawOnNewBuffer();
    }
#if VORPELUND_X11
    else if (mRetained) {
        // The back buffer is never swapped, so it keeps the whole picture for the next frame's parts.
        // A resize the game has not heard of yet can leave the driver's buffer smaller than the copy,
        // which the server refuses: then the next frame is drawn whole and swapped.
        gCopyFailed = false;
        const XlibCalls::ErrorHandler previous = Xlib().setHandler([](::Display*, XErrorEvent*) {
            gCopyFailed = true;
            return 0;
        });
        if (parts) {
            for (const PresentRect& part : *parts) {
                mCopySubBuffer(mGlxDisplay, mGlxDrawable, part.x, part.y, part.w, part.h);
            }
        } else {
            mCopySubBuffer(mGlxDisplay, mGlxDrawable, 0, 0, w, h);
        }
        Xlib().sync(static_cast<::Display*>(mGlxDisplay), 0);
        Xlib().setHandler(previous);
        copied = !gCopyFailed;
        if (gCopyFailed) {
            mPresentedW = -1;
            GlRenderer::Instance().RedrawOnNewBuffer();
        }
    }
#endif
    else {
        SDL_GL_SwapWindow(mWindow);
    }
    GlRenderer::Instance().AfterPresent(copied);
    const Uint32 flags = SDL_GetWindowFlags(mWindow);
    return (flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

bool Display::IsVisible() const {
    Ready();
    // Before the first present the window is hidden on purpose: that frame shows it.
    return mWindow &&
           (!mShown || (SDL_GetWindowFlags(mWindow) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0);
}

void Display::SetVsync(bool on) {
    Ready();
    if (mWindow && !kInBrowser) {
        mVsync = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0 && on;
        UpdateRetained();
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
