// The platform and renderer entry points of the real backend, and presenting a frame.
#include "app/pflib.h"
#include "pflib/backend.h"
#include "pflib/sdl/browser.h"
#include "pflib/sdl/browser_limit.h"
#include "pflib/sdl/compositor_frames.h"
#include "pflib/sdl/display.h"
#include "pflib/sdl/event_pump.h"
#include "pflib/sdl/frame_stats.h"
#include "pflib/sdl/gl_renderer.h"
#include "pflib/sdl/heap_release.h"

#include "pflib/sdl/sdl_backend.h"

#include <SDL2/SDL.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

using sdlbackend::Display;
using sdlbackend::EventPump;
using sdlbackend::GlRenderer;

TPlatform* TPlatform::GetInstance() {
    static TPlatform platform;
    return &platform;
}

void TPlatform::SetDisplay(int width, int height, bool fullscreen) {
    // The pacing starts once the window is there.
    Display::Instance().Open(width, height, fullscreen);
}

void TPlatform::SetWindowTitle(const str& title) {
    Display::Instance().SetTitle(title.std());
}

void TPlatform::GetDisplay(int* width, int* height, bool* fullscreen) {
    const Display& display = Display::Instance();
    if (width) {
        *width = display.GameWidth();
    }
    if (height) {
        *height = display.GameHeight();
    }
    if (fullscreen) {
        *fullscreen = display.IsFullscreen();
    }
}

bool TPlatform::GetEvent(TEvent* event) {
    if (!event) {
        return false;
    }
    return EventPump::Instance().Next(*event);
}

uint32_t TPlatform::Timer() {
    // A tick run late in a batch sees its own time.
    return uint32_t(SDL_GetTicks64() - uint64_t(EventPump::Instance().ClockLagMs()));
}

void TPlatform::OpenBrowser(const str& url) {
    // SDL starts the desktop's opener directly with the address as one argument: no shell sees it.
    static sdlbackend::BrowserLimit limit;
    if (!url.empty() && limit.Allow(EventPump::NowMs())) {
        if (sdlbackend::kInBrowser) {
            // A new tab, opened by the page while the player's press still counts: no pop-up blocker.
            sdlbackend::TellPage("openLink", url.c_str());
        } else {
            SDL_OpenURL(url.c_str());
        }
    }
}

void TPlatform::Exit(int /*code*/) {
    EventPump::Instance().RequestExit();
}

void TPlatform::RunFrames(bool (*step)(void*), void (*end)(void*), void* context) {
#if defined(__EMSCRIPTEN__)
    // The page's animation frames call the step; the game's end closes the engine and tells the page.
    static bool (*sStep)(void*) = nullptr;
    static void (*sEnd)(void*) = nullptr;
    static void* sContext = nullptr;
    sStep = step;
    sEnd = end;
    sContext = context;
    sdlbackend::SetFramesLater(true);
    emscripten_set_main_loop(
        [] {
            if (sStep(sContext)) {
                return;
            }
            emscripten_cancel_main_loop();
            sEnd(sContext);
            sdlbackend::SetFramesLater(false);
            sdlbackend::EndEngine();
            sdlbackend::TellPage("gameEnded");
        },
        0, 0);
#else
    while (step(context)) {
    }
    end(context);
#endif
}

TWindowManager* TPlatform::GetWindowManager() {
    return TWindowManager::GetInstance();
}

TRenderer* TRenderer::GetInstance() {
    static TRenderer renderer;
    return &renderer;
}

void TRenderer::SetOption(const str& name, const str& value) {
    if (name == "fps") {
        GlRenderer::Instance().ShowFrameCounter(value == "1");
    }
}

bool TRenderer::Begin2d() {
    const Display& display = Display::Instance();
    int w = 0;
    int h = 0;
    display.DrawableSize(w, h);
    return GlRenderer::Instance().Begin(w, h, display.GameWidth(), display.GameHeight());
}

void TRenderer::End2d() {
    GlRenderer::Instance().End();
}

void TRenderer::SetTexture(const TTextureRef& texture) {
    GlRenderer::Instance().SetTexture(texture ? texture->GetHandle() : 0);
}

void TRenderer::SetBlendMode(int mode) {
    GlRenderer::Instance().SetBlend(mode);
}

void TRenderer::SetTextureMapMode(int u, int v) {
    GlRenderer::Instance().SetMapMode(u, v);
}

void TRenderer::DrawVertices(int type, const TVertexSet& vertices) {
    GlRenderer::Instance().Draw(type, vertices.GetVertices(), vertices.GetCount(), nullptr, 0);
}

void TRenderer::DrawIndexedVertices(int type, const TVertexSet& vertices, const uint16_t* indices,
                                    uint32_t count) {
    if (!indices) {
        return;
    }
    GlRenderer::Instance().Draw(type, vertices.GetVertices(), vertices.GetCount(), indices, count);
}

void TRenderer::DrawQuads(const TVertexSet& vertices) {
    GlRenderer::Instance().DrawQuads(vertices.GetVertices(), vertices.GetCount());
}

void TRenderer::DrawTurnedSquares(const TTurnedSquare* squares, uint32_t count) {
    GlRenderer::Instance().DrawSquares(squares, count);
}

bool pfbackend::IsDrawEvent(const TEvent& event) {
    return event.type == TEvent::kFrame;
}

bool pfbackend::PictureSeen() {
    const Display& display = Display::Instance();
    return !display.IsOpen() || (display.IsVisible() && EventPump::Instance().PictureDue() &&
                                 sdlbackend::CompositorFrames::Instance().ThisFrameWanted());
}

void pfbackend::PresentFrame() {
    Display& display = Display::Instance();
    if (!display.IsOpen()) {
        return;
    }
    int w = 0;
    int h = 0;
    display.DrawableSize(w, h);
    // A picture unchanged since the last one stays on screen without a swap; the pacer's timer still
    // sets the pace, so the loop does not spin.
    GlRenderer& renderer = GlRenderer::Instance();
    if (!display.IsVisible() || !EventPump::Instance().PictureDue()) {
        // Minimised, hidden or covered: nothing is drawn, the timer goes on pacing the game's updates.
        renderer.DropFrame(EventPump::NowMs());
        sdlbackend::ReleaseFreedHeap();
        return;
    }
    sdlbackend::CompositorFrames& compositor = sdlbackend::CompositorFrames::Instance();
    if (!compositor.ThisFrameWanted()) {
        // The compositor still shows the last picture and has not asked for another: this one is skipped.
        renderer.DropFrame(EventPump::NowMs(), true);
        sdlbackend::ReleaseFreedHeap();
        return;
    }
    const sdlbackend::Presented presented = renderer.FinishFrame(
        w, h, display.GameWidth(), display.GameHeight(), EventPump::NowMs(), display.Presenting());
    if (presented == sdlbackend::Presented::kNothing) {
        sdlbackend::ReleaseFreedHeap(); // a burst whose picture then stands still
        return;
    }
    compositor.BeforePresent(EventPump::NowMs());
    const sdlbackend::PresentVerdict verdict =
        display.Present(presented == sdlbackend::Presented::kParts ? &renderer.PartsToPresent() : nullptr);
    renderer.AfterPresent(verdict, display.Presenting());
    sdlbackend::FrameStats::Instance().CountPresent();
    EventPump::Instance().OnPresented(verdict.visible);
    sdlbackend::ReleaseFreedHeap();
}
