// text_probe: shows a few aligned texts with the baked fonts in the real game window, and checks a
// screenshot of it against the boxes the alignment rules give (driven by text_on_screen.sh under Xvfb).
//
//   text_probe show <boxes.txt> <ready file> <stop file>
//       draws frames; after a few writes the expected ink boxes and the ready file, then runs until the
//       stop file appears (or 30 seconds pass)
//   text_probe check <screenshot.png> <boxes.txt>
//       finds each text's bright pixels near its box and compares their bounding box with it
#include "app/pflib.h"
#include "pflib/backend.h"
#include "pflib/png_decode.h"
#include "render/font_manager.h"
#include "render/text_draw.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ProbeText {
    const char* name;
    const char* font;
    int flags;
    float scale;
    TVec2 pos;
    const char* text;
};

// Far enough apart that no text's search margin reaches another. The top-aligned texts hold the
// accented capitals and descenders that set the line's top and bottom.
const ProbeText kTexts[] = {
    {"centred", "fonts/default.txt", 12 | 3, 1.0f, {320.0f, 60.0f}, "Centre both ways: Vorpelund"},
    {"top-left", "fonts/default.txt", 4 | 2, 1.0f, {40.0f, 150.0f}, "Top-aligned: \xc5ngstr\xf6m jig"},
    {"title-top-centred", "fonts/title.txt", 12 | 2, 1.0f, {320.0f, 250.0f}, "Game over"},
    {"right-bottom-scaled", "fonts/default.txt", 8 | 1, 2.0f, {600.0f, 420.0f}, "Score 1234"},
};

struct Box {
    int x0 = 0; // inclusive
    int y0 = 0;
    int x1 = 0; // exclusive
    int y1 = 0;
};

// The pixels the glyphs cover, by the alignment rules worked out here on their own: the line's
// measured width and height placed by the flags, the pen rounded up, then every glyph's rectangle.
Box ExpectedInk(const nsFont* font, const ProbeText& probe) {
    const TVec2 extent = MeasureText(font, probe.text);
    const float width = extent.x * probe.scale;
    const float height = extent.y * probe.scale;
    const float descent = font->descent * probe.scale;
    float penX = probe.pos.x;
    if ((probe.flags & 12) == 12) {
        penX -= width / 2.0f;
    } else if ((probe.flags & 12) == 8) {
        penX -= width;
    }
    float penY = probe.pos.y;
    if ((probe.flags & 3) == 2) {
        penY += height - descent;
    } else if ((probe.flags & 3) == 3) {
        penY += height / 2.0f - descent;
    }
    penX = std::ceil(penX);
    penY = std::ceil(penY);
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (const char* c = probe.text; *c; ++c) {
        const nsGlyph& glyph = font->glyphs[static_cast<unsigned char>(*c)];
        if (glyph.size.x > 0.0f && glyph.size.y > 0.0f && *c != ' ') {
            const float x = penX + glyph.offs.x * probe.scale;
            const float y = penY - glyph.offs.y * probe.scale;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + glyph.size.x * probe.scale);
            bottom = std::max(bottom, y + glyph.size.y * probe.scale);
        }
        penX += glyph.step * probe.scale;
    }
    return {int(std::lround(left)), int(std::lround(top)), int(std::lround(right)), int(std::lround(bottom))};
}

std::string gBoxesPath;
std::string gReadyPath;
std::string gStopPath;

class ProbeWindow : public TWindow {
  public:
    static TWindow* Create() { return new ProbeWindow(); }
    bool IsKindOf(TWindowFactory id) const override {
        return id == &ProbeWindow::Create || TWindow::IsKindOf(id);
    }
    void Draw() override {
        TRenderer* renderer = TRenderer::GetInstance();
        renderer->Begin2d();
        renderer->SetBlendMode(TRenderer::kBlendNormal);
        for (const ProbeText& probe : kTexts) {
            DrawTextAligned(probe.flags, GetFont(probe.font), {probe.scale, probe.scale}, probe.text,
                            probe.pos, {1.0f, 1.0f, 1.0f, 1.0f});
        }
        renderer->End2d();
    }
};

bool WriteBoxes() {
    std::ofstream out(gBoxesPath);
    for (const ProbeText& probe : kTexts) {
        const nsFont* font = GetFont(probe.font);
        if (!font) {
            std::fprintf(stderr, "%s: the font does not load\n", probe.font);
            return false;
        }
        const Box box = ExpectedInk(font, probe);
        // Anti-aliased edge columns and rows may stay below the brightness threshold: one texture pixel
        // of slack on each side, as many screen pixels as the text is scaled.
        const int slack = static_cast<int>(std::ceil(probe.scale));
        out << probe.name << ' ' << box.x0 << ' ' << box.y0 << ' ' << box.x1 << ' ' << box.y1 << ' ' << slack
            << '\n';
    }
    return static_cast<bool>(out);
}

int gResult = 1;

void ProbeMain(TPlatform* platform, const str&) {
    TFile::SetDataRoot(VORPELUND_DATA_DIR);
    TRenderer::GetInstance()->SetOption("fps", "0");
    platform->SetDisplay(640, 480, false);
    platform->SetWindowTitle("Vorpelund text probe");
    CreateFontManager();
    if (!WriteBoxes()) {
        DestroyFontManager();
        return;
    }
    TWindowManager* windows = platform->GetWindowManager();
    windows->AddWindowType("ProbeWindow", &ProbeWindow::Create);
    windows->GetScript()->DoLuaString("MakeDialog { ProbeWindow { x = 0, y = 0, w = 640, h = 480 }, }");

    TEvent event;
    int frames = 0;
    const uint32_t start = TPlatform::Timer();
    while (platform->GetEvent(&event) && event.type != TEvent::kWindowClosed && event.type != TEvent::kExit) {
        windows->InvalidateScreen();
        windows->HandleEvent(&event);
        if (event.type == TEvent::kFrame && ++frames == 10) {
            std::ofstream(gReadyPath) << "ready\n";
        }
        if (std::filesystem::exists(gStopPath)) {
            gResult = 0;
            break;
        }
        if (TPlatform::Timer() - start > 30000) {
            std::fprintf(stderr, "text_probe: no stop file after 30 seconds\n");
            break;
        }
    }
    windows->DestroyAllWindows();
    DestroyFontManager();
}

int Check(const char* shotPath, const char* boxesPath) {
    std::ifstream file(shotPath, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> rgba;
    if (!DecodePng(bytes.data(), bytes.size(), width, height, rgba)) {
        std::fprintf(stderr, "%s: not a PNG screenshot\n", shotPath);
        return 1;
    }
    if (width != 640 || height != 480) {
        std::fprintf(stderr, "%s: %ux%u, not the 640x480 game window\n", shotPath, width, height);
        return 1;
    }
    std::ifstream boxes(boxesPath);
    std::string line;
    int failures = 0;
    int checked = 0;
    while (std::getline(boxes, line)) {
        std::istringstream fields(line);
        std::string name;
        Box want;
        int slack = 1;
        if (!(fields >> name >> want.x0 >> want.y0 >> want.x1 >> want.y1 >> slack)) {
            continue;
        }
        // Bright pixels within a margin of the expected box; the rest of the window is the dark clear.
        const int margin = 12;
        Box got{1 << 20, 1 << 20, -1, -1};
        for (int y = std::max(0, want.y0 - margin); y < std::min(int(height), want.y1 + margin); ++y) {
            for (int x = std::max(0, want.x0 - margin); x < std::min(int(width), want.x1 + margin); ++x) {
                const uint8_t* p = rgba.data() + (size_t(y) * width + size_t(x)) * 4;
                if (p[0] > 110 && p[1] > 110 && p[2] > 110) {
                    got = {std::min(got.x0, x), std::min(got.y0, y), std::max(got.x1, x + 1),
                           std::max(got.y1, y + 1)};
                }
            }
        }
        const bool ok = got.x1 > 0 && std::abs(got.x0 - want.x0) <= slack &&
                        std::abs(got.y0 - want.y0) <= slack && std::abs(got.x1 - want.x1) <= slack &&
                        std::abs(got.y1 - want.y1) <= slack;
        std::printf("%-20s expected %d,%d-%d,%d  on screen %d,%d-%d,%d  %s\n", name.c_str(), want.x0, want.y0,
                    want.x1, want.y1, got.x0, got.y0, got.x1, got.y1, ok ? "ok" : "WRONG");
        failures += ok ? 0 : 1;
        ++checked;
    }
    if (checked == 0) {
        std::fprintf(stderr, "%s: no boxes to check\n", boxesPath);
        return 1;
    }
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "show" && argc == 5) {
        gBoxesPath = argv[2];
        gReadyPath = argv[3];
        gStopPath = argv[4];
        PlayFirstExec(nullptr, nullptr, "", 0, ProbeMain, false);
        return gResult;
    }
    if (mode == "check" && argc == 4) {
        return Check(argv[2], argv[3]);
    }
    std::fprintf(
        stderr, "usage: text_probe show <boxes> <ready file> <stop file> | check <screenshot.png> <boxes>\n");
    return 2;
}
