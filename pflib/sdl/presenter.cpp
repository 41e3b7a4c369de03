// Presenting a frame: a swap, or copies out of the kept back buffer with their fallbacks; and reading the
// window back for the damage check.
#include "pflib/sdl/presenter.h"

#include "pflib/sdl/xlib_calls.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#define VORPELUND_EGL 1
#else
#define VORPELUND_EGL 0
#endif

namespace sdlbackend {

namespace {

#if VORPELUND_X11
bool gCopyFailed = false;
#endif

// The tokens of the extensions asked for (from their registry entries; no EGL or GLX header is needed).
constexpr int kGlxBackBufferAge = 0x20F4;
constexpr int kEglBufferAge = 0x313D;
#if VORPELUND_EGL
constexpr int kEglDraw = 0x3059;
constexpr int kEglExtensions = 0x3055;
#endif

#if VORPELUND_EGL || VORPELUND_X11
// Whether a space-separated extension list names this one (not only one that begins with its name).
bool Names(const char* list, const char* name) {
    const size_t length = std::strlen(name);
    for (const char* at = list; at && (at = std::strstr(at, name)) != nullptr; at += length) {
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) {
            return true;
        }
    }
    return false;
}
#endif

} // namespace

void Presenter::Setup(SDL_Window* window) {
    *this = Presenter();
    mWindow = window;
    // VORPELUND_FULL_FRAMES=1 draws and swaps every frame whole.
    const char* full = std::getenv("VORPELUND_FULL_FRAMES");
    if (full && *full && std::strcmp(full, "0") != 0) {
        return;
    }
    if (!FindEgl()) {
        FindGlx();
    }
}

bool Presenter::FindEgl() {
#if VORPELUND_EGL
    // SDL made the context through EGL (Wayland, or X where asked) when libEGL is loaded and has a
    // current context; the game loads none of its own.
    void* egl = dlopen("libEGL.so.1", RTLD_NOW | RTLD_NOLOAD);
    if (!egl) {
        return false;
    }
    const auto find = [egl](const char* name) { return dlsym(egl, name); };
    const auto context = reinterpret_cast<void* (*)()>(find("eglGetCurrentContext"));
    const auto display = reinterpret_cast<void* (*)()>(find("eglGetCurrentDisplay"));
    const auto surface = reinterpret_cast<void* (*)(int)>(find("eglGetCurrentSurface"));
    const auto query = reinterpret_cast<const char* (*)(void*, int)>(find("eglQueryString"));
    const auto proc = reinterpret_cast<void* (*)(const char*)>(find("eglGetProcAddress"));
    mEglQuerySurface = reinterpret_cast<decltype(mEglQuerySurface)>(find("eglQuerySurface"));
    const bool current = context && display && surface && query && proc && mEglQuerySurface && context();
    if (current) {
        mEglDisplay = display();
        mEglSurface = surface(kEglDraw);
        const char* extensions = query(mEglDisplay, kEglExtensions);
        const bool partial = Names(extensions, "EGL_KHR_partial_update");
        if (mEglSurface && (Names(extensions, "EGL_EXT_buffer_age") || partial)) {
            mAgeFrom = AgeFrom::kEgl;
            if (partial) {
                mSetDamageRegion =
                    reinterpret_cast<decltype(mSetDamageRegion)>(proc("eglSetDamageRegionKHR"));
            }
            if (Names(extensions, "EGL_KHR_swap_buffers_with_damage")) {
                mSwapWithDamage =
                    reinterpret_cast<decltype(mSwapWithDamage)>(proc("eglSwapBuffersWithDamageKHR"));
            } else if (Names(extensions, "EGL_EXT_swap_buffers_with_damage")) {
                mSwapWithDamage =
                    reinterpret_cast<decltype(mSwapWithDamage)>(proc("eglSwapBuffersWithDamageEXT"));
            }
        }
    }
    dlclose(egl); // only the count this look-up added: SDL keeps the library loaded
    return current;
#else
    return false;
#endif
}

void Presenter::FindGlx() {
#if VORPELUND_X11
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) {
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
    ::Display* x = nullptr;
    Window xwindow = 0;
    int screen = 0;
    if (XWindowOf(mWindow, x, xwindow)) {
        screen = DefaultScreen(x); // a macro: nothing of Xlib is linked
    }
    const char* extensions = mGlxDisplay ? query(mGlxDisplay, screen) : nullptr;
    if (!extensions || !mGlxDrawable) {
        return;
    }
    if (Names(extensions, "GLX_MESA_copy_sub_buffer")) {
        mCopySubBuffer =
            reinterpret_cast<decltype(mCopySubBuffer)>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    }
    if (Names(extensions, "GLX_EXT_buffer_age")) {
        mGlxQueryDrawable =
            reinterpret_cast<decltype(mGlxQueryDrawable)>(SDL_GL_GetProcAddress("glXQueryDrawable"));
        mAgeFrom = mGlxQueryDrawable ? AgeFrom::kGlx : AgeFrom::kNothing;
    }
#endif
}

int Presenter::BackBufferAge() const {
    if (KeepsPicture()) {
        return 1;
    }
    if (mAgeFrom == AgeFrom::kGlx) {
        unsigned age = 0;
        mGlxQueryDrawable(mGlxDisplay, mGlxDrawable, kGlxBackBufferAge, &age);
        return int(age);
    }
    int age = 0;
    if (mAgeFrom == AgeFrom::kEgl && !mEglQuerySurface(mEglDisplay, mEglSurface, kEglBufferAge, &age)) {
        age = 0;
    }
    return age;
}

const int* Presenter::Words(const std::vector<PresentRect>& parts) const {
    mWords.clear();
    for (const PresentRect& part : parts) {
        mWords.insert(mWords.end(), {part.x, part.y, part.w, part.h});
    }
    return mWords.data();
}

void Presenter::LimitDrawing(const std::vector<PresentRect>& parts) const {
    if (Aged() && mSetDamageRegion && !parts.empty()) {
        mSetDamageRegion(mEglDisplay, mEglSurface, Words(parts), int(parts.size()));
    }
}

void Presenter::Copy(const PresentRect* parts, size_t count) {
#if VORPELUND_X11
    gCopyFailed = false;
    const XlibCalls::ErrorHandler previous = Xlib().setHandler([](::Display*, XErrorEvent*) {
        gCopyFailed = true;
        return 0;
    });
    for (size_t i = 0; i < count; ++i) {
        mCopySubBuffer(mGlxDisplay, mGlxDrawable, parts[i].x, parts[i].y, parts[i].w, parts[i].h);
    }
    Xlib().sync(static_cast<::Display*>(mGlxDisplay), 0);
    Xlib().setHandler(previous);
    mCopyFailed = mCopyFailed || gCopyFailed;
#else
    (void)parts;
    mCopyFailed = count != 0; // no window here takes copies
#endif
}

bool Presenter::ShowFirst(int w, int h, const PresentRect& part) {
    if (!KeepsPicture() || w != mPresentedW || h != mPresentedH) {
        return false;
    }
    Copy(&part, 1);
    return true;
}

PresentVerdict Presenter::Present(int w, int h, const std::vector<PresentRect>* parts) {
    PresentVerdict verdict;
    const bool resized = w != mPresentedW || h != mPresentedH;
    mPresentedW = w;
    mPresentedH = h;
    if (KeepsPicture() && resized) {
        // A copy right after a resize can reach past the driver's old buffers: this frame is swapped,
        // which leaves the back buffer undefined, so the next one is drawn whole.
        SDL_GL_SwapWindow(mWindow);
        verdict.drawWhole = true;
    }
#if VORPELUND_X11
    else if (KeepsPicture()) {
        // The back buffer is never swapped, so it keeps the whole picture for the next frame's parts.
        // A resize the game has not heard of yet can leave the driver's buffer smaller than the copy,
        // which the server refuses: then the next frame is drawn whole and swapped.
        if (parts) {
            Copy(parts->data(), parts->size());
        } else {
            const PresentRect all{0, 0, w, h};
            Copy(&all, 1);
        }
        verdict.copied = !mCopyFailed;
        mCopyFailed = false;
        if (!verdict.copied) {
            mPresentedW = -1;
            verdict.drawWhole = true;
        }
    }
#endif
    else if (Aged() && mSwapWithDamage && parts && !parts->empty()) {
        // The window system hears which rectangles changed, and passes only those on.
        mSwapWithDamage(mEglDisplay, mEglSurface, Words(*parts), int(parts->size()));
    } else {
        SDL_GL_SwapWindow(mWindow);
    }
    verdict.visible = (SDL_GetWindowFlags(mWindow) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
    return verdict;
}

bool Presenter::ReadWindow(int x, int y, int w, int h, std::vector<unsigned char>& rgba) const {
#if !VORPELUND_X11
    (void)x, (void)y, (void)w, (void)h, (void)rgba;
    return false;
#else
    ::Display* display = nullptr;
    Window window = 0;
    const XlibCalls& xlib = Xlib();
    if (!XWindowOf(mWindow, display, window) || !xlib.getImage || !xlib.getGeometry) {
        return false;
    }
    int drawableW = 0;
    int drawableH = 0;
    SDL_GL_GetDrawableSize(mWindow, &drawableW, &drawableH);
    // A window being unmapped cannot be read: that error only means "not now".
    xlib.sync(display, 0);
    const XlibCalls::ErrorHandler previous = xlib.setHandler([](::Display*, XErrorEvent*) { return 0; });
    // A window resized since the frame was drawn shows another picture: not now either.
    const auto sizeIsDrawable = [&] {
        Window root = 0;
        int at = 0;
        unsigned realW = 0;
        unsigned realH = 0;
        unsigned border = 0;
        unsigned depth = 0;
        return xlib.getGeometry(display, window, &root, &at, &at, &realW, &realH, &border, &depth) &&
               int(realW) == drawableW && int(realH) == drawableH;
    };
    XImage* image = nullptr;
    if (sizeIsDrawable()) {
        image = xlib.getImage(display, window, x, drawableH - y - h, unsigned(w), unsigned(h), ~0ul, ZPixmap);
        // ...and one resized while it was read as well.
        if (image && !sizeIsDrawable()) {
            image->f.destroy_image(image);
            image = nullptr;
        }
    }
    xlib.sync(display, 0);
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

} // namespace sdlbackend
