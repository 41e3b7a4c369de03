// A small program on the real backend, not the game: opens the display, draws a known test picture
// through the window manager, and reports every input event on stdout for the real-window tests.
//
// Words on the command line: "quads" draws 288 alpha-blended quads instead (the idle figure), "fps"
// prints the presented frames of every second, "counter" turns on the renderer's own frame counter, "slow"
// makes every frame take longer than two display periods.
#include "app/pflib.h"
#include "pflib/backend.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

bool gQuads = false;
bool gReportFps = false;
int gFrames = 0; // frames drawn so far
bool gSlow = false;
TTextureRef gChecker;
TTextureRef gGrey;

TLitVert Vertex(float x, float y, TColor32 color, float u = 0.0f, float v = 0.0f) {
    TLitVert vertex;
    vertex.pos = {x, y, 0.0f};
    vertex.color = color;
    vertex.uv = {u, v};
    return vertex;
}

// A quad as a fan in the game's corner order: top-left, bottom-left, bottom-right, top-right.
void Quad(float x0, float y0, float x1, float y1, TColor32 color, float uv1 = 1.0f) {
    TLitVert quad[4] = {Vertex(x0, y0, color, 0.0f, 0.0f), Vertex(x0, y1, color, 0.0f, uv1),
                        Vertex(x1, y1, color, uv1, uv1), Vertex(x1, y0, color, uv1, 0.0f)};
    TRenderer::GetInstance()->DrawVertices(TRenderer::kDrawTriangleFan, TVertexSet(quad, 4));
}

// One cell of the picture per renderer feature; picture.sh knows the colours to expect.
void DrawScene() {
    TRenderer* r = TRenderer::GetInstance();
    const TColor32 white(255, 255, 255, 255);
    r->SetTexture();
    r->SetTextureMapMode(TRenderer::kMapClamp, TRenderer::kMapClamp);

    r->SetBlendMode(TRenderer::kBlendOpaque);
    Quad(20, 20, 120, 120, TColor32(255, 0, 0, 255));

    // The 2x2 checker as an indexed triangle list: red, green / blue, white.
    r->SetTexture(gChecker);
    r->SetBlendMode(TRenderer::kBlendNormal);
    TLitVert quad[4] = {Vertex(140, 20, white, 0, 0), Vertex(140, 120, white, 0, 1),
                        Vertex(240, 120, white, 1, 1), Vertex(240, 20, white, 1, 0)};
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    r->DrawIndexedVertices(TRenderer::kDrawTriangles, TVertexSet(quad, 4), indices, 6);

    r->SetTexture();
    Quad(260, 20, 360, 120, TColor32(255, 255, 255, 128)); // half white over the background

    r->SetBlendMode(TRenderer::kBlendOpaque);
    Quad(380, 20, 480, 120, TColor32(255, 0, 0, 255));
    r->SetBlendMode(TRenderer::kBlendAdd);
    Quad(380, 20, 480, 120, TColor32(0, 200, 0, 255));

    r->SetBlendMode(TRenderer::kBlendOpaque);
    Quad(500, 20, 600, 120, white);
    r->SetBlendMode(TRenderer::kBlendSubtract);
    Quad(500, 20, 600, 120, TColor32(255, 0, 0, 255));

    r->SetBlendMode(TRenderer::kBlendOpaque);
    Quad(20, 140, 120, 240, white);
    r->SetBlendMode(TRenderer::kBlendMultiply);
    Quad(20, 140, 120, 240, TColor32(255, 128, 0, 255));

    // The checker twice across each quad: repeated it shows red again, clamped it stays at the edge.
    r->SetBlendMode(TRenderer::kBlendNormal);
    r->SetTexture(gChecker);
    r->SetTextureMapMode(TRenderer::kMapRepeat, TRenderer::kMapRepeat);
    Quad(140, 140, 240, 240, white, 2.0f);
    r->SetTextureMapMode(TRenderer::kMapClamp, TRenderer::kMapClamp);
    Quad(260, 140, 360, 240, white, 2.0f);

    // Untextured again after a texture: plain colour.
    r->SetTexture();
    Quad(380, 140, 480, 240, TColor32(0, 0, 255, 255));

    // A texture whose last handle goes while its draw still waits in the batch: the draw must show it.
    {
        const uint8_t magenta[4] = {255, 0, 255, 255};
        auto passing = std::make_shared<TTexture>("passing", 1, 1, pfbackend::UploadTexture(1, 1, magenta));
        r->SetTexture(passing);
        Quad(500, 140, 600, 240, white);
        r->SetTexture();
    }

    // A grey picture (held by the driver in two channels), three texels wide so that its rows do not
    // fall on four-byte bounds: white, mid grey, black / dark grey, clear, light grey at half alpha.
    r->SetTexture(gGrey);
    r->SetBlendMode(TRenderer::kBlendNormal);
    Quad(20, 320, 140, 400, white);
    r->SetTexture();

    TLitVert line[3] = {Vertex(20.5f, 300.5f, TColor32(255, 255, 0, 255)),
                        Vertex(320.5f, 300.5f, TColor32(255, 255, 0, 255)),
                        Vertex(620.5f, 300.5f, TColor32(255, 255, 0, 255))};
    r->DrawVertices(TRenderer::kDrawLineStrip, TVertexSet(line, 3));
}

// The idle figure's load: a board's worth of cells (16 by 18), alpha-blended, in one texture. The alpha
// flickers by one step so that every frame differs and is really drawn, as in the bare window.
void DrawQuads() {
    TRenderer* r = TRenderer::GetInstance();
    r->SetTexture(gChecker);
    r->SetBlendMode(TRenderer::kBlendNormal);
    for (int row = 0; row < 18; ++row) {
        for (int column = 0; column < 16; ++column) {
            const float x = 64.0f + column * 32.0f;
            const float y = 12.0f + row * 25.0f;
            Quad(x, y, x + 30.0f, y + 23.0f, TColor32(255, 255, 255, uint8_t(200 + (gFrames & 1))));
        }
    }
}

class ProbeWindow : public TWindow {
  public:
    static TWindow* Create() { return new ProbeWindow(); }
    const char* ClassName() const override { return "ProbeWindow"; }
    void Draw() override {
        TRenderer* r = TRenderer::GetInstance();
        if (!r->Begin2d()) {
            return;
        }
        gQuads ? DrawQuads() : DrawScene();
        if (gSlow) {
            // Every frame longer than two display periods, as on a slow machine or under a debugger.
            SDL_Delay(60);
        }
        r->End2d();
        ++gFrames;
    }
};

void ProbeMain(TPlatform* platform, const str& commandLine) {
    const std::string words = " " + commandLine.std() + " ";
    gQuads = words.find(" quads ") != std::string::npos;
    gSlow = words.find(" slow ") != std::string::npos;
    gReportFps = words.find(" fps ") != std::string::npos;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    TRenderer::GetInstance()->SetOption("fps", words.find(" counter ") != std::string::npos ? "1" : "0");

    // Asked for before the display exists: the backend keeps it until the context is there.
    const uint8_t checker[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    gChecker = std::make_shared<TTexture>("checker", 2, 2, pfbackend::UploadTexture(2, 2, checker));
    const uint8_t grey[24] = {255, 255, 255, 255, 128, 128, 128, 255, 0,   0,   0,   255,
                              64,  64,  64,  255, 255, 255, 255, 0,   200, 200, 200, 128};
    gGrey = std::make_shared<TTexture>("grey", 3, 2, pfbackend::UploadTexture(3, 2, grey));

    platform->SetWindowTitle("Vorpelund probe");
    platform->SetDisplay(640, 480, false);
    TWindowManager* manager = platform->GetWindowManager();
    manager->AddWindowType("ProbeWindow", &ProbeWindow::Create);
    manager->GetScript()->DoLuaString("MakeDialog { ProbeWindow { x = 0, y = 0, w = 640, h = 480 }, }");

    TEvent event;
    uint32_t secondStart = TPlatform::Timer();
    int framesAtSecond = 0;
    while (platform->GetEvent(&event)) {
        if (event.type != TEvent::kFrame) {
            std::printf("event %d %d %d %d\n", event.type, event.key, event.x, event.y);
        }
        if (event.type == TEvent::kWindowClosed) {
            break;
        }
        if (event.type == TEvent::kKeyDown && event.key == TEvent::kEscape) {
            platform->Exit(0);
        }
        const int before = gFrames;
        manager->InvalidateScreen();
        manager->HandleEvent(&event);
        if (before == 0 && gFrames == 1) {
            std::printf("ready\n");
        }
        const uint32_t now = TPlatform::Timer();
        if (gReportFps && now - secondStart >= 1000) {
            std::printf("fps %d\n", int((gFrames - framesAtSecond) * 1000 / (now - secondStart)));
            secondStart = now;
            framesAtSecond = gFrames;
        }
    }
    if (event.type == TEvent::kExit) {
        std::printf("event %d 0 %d %d\n", event.type, event.x, event.y);
    }
    gChecker.reset();
}

} // namespace

int main(int argc, char** argv) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        commandLine += (i > 1 ? " " : "");
        commandLine += argv[i];
    }
    return PlayFirstExec(nullptr, nullptr, commandLine.c_str(), 1, ProbeMain, false);
}
