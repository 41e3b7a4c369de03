// controls_probe: the menu controls in the real game window, driven by real X input under Xvfb
// (controls_on_screen.sh), and checks of the screenshots taken on the way.
//
//   controls_probe show <folder>
//       shows the probe screen; writes <folder>/ready once drawn, every control message to
//       <folder>/messages.txt, and runs until <folder>/stop appears (or 60 seconds pass)
//   controls_probe check <folder>
//       checks <folder>/hover.png, <folder>/pressed.png and <folder>/messages.txt
#include "app/deliver_event.h"
#include "app/pflib.h"
#include "menu/menu_check.h"
#include "menu/menu_control.h"
#include "menu/menu_edit.h"
#include "menu/menu_manager.h"
#include "menu/menu_wnd.h"
#include "pflib/backend.h"
#include "pflib/png_decode.h"
#include "render/font_manager.h"
#include "render/image_view.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Set in main before the platform starts, because ProbeMain gets no folder among its arguments.
std::string gFolder;
// Stays 1, a failure, unless the loop in ProbeMain sees the stop file. A load error, a closed
// window or running out of time all leave it alone.
int gResult = 1;

// The probe screen: logs its controls' messages, and writes the check box and edit field state with them.
class ProbeMenu : public nsMenuWnd {
  public:
    ProbeMenu() : nsMenuWnd("IDM_PROBE") {}
    bool OnControlMessage(nsMenuControl* control, const char* message) override {
        // Opened for appending and closed again with each message, so a line is in the file as
        // soon as the click is handled. Check compares the whole file, so the folder must not hold
        // one from an earlier run.
        std::ofstream(gFolder + "/messages.txt", std::ios::app)
            << control->id.std() << ' ' << message << '\n';
        return true;
    }
};

// Splits 0xRRGGBB into channels from 0 to 1, always opaque: 0x10151f gives 16/255, 21/255 and
// 31/255.
TColor Hex(uint32_t rgb) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1.0f};
}

class ProbeWindow : public TWindow {
  public:
    static TWindow* Create() { return new ProbeWindow(); }
    bool IsKindOf(TWindowFactory id) const override {
        // The address of Create doubles as the identity of the window type, and other ids go on to
        // the base class.
        return id == &ProbeWindow::Create || TWindow::IsKindOf(id);
    }
    void Draw() override {
        TRenderer* renderer = TRenderer::GetInstance();
        renderer->Begin2d();
        renderer->SetBlendMode(TRenderer::kBlendNormal);
        // The house background and the right-hand panel, as the game screens lay them out.
        nsImageView fill;
        fill.DrawAt({640.0f, 480.0f}, Hex(0x10151f), {0.0f, 0.0f}, 0.0f);
        // This rectangle is one pixel larger on each side than the next one, which covers all but
        // its rim and so leaves a border one pixel wide.
        fill.DrawAt({187.0f, 450.0f}, Hex(0x2f3b52), {439.0f, 15.0f}, 0.0f);
        fill.DrawAt({185.0f, 448.0f}, Hex(0x1b2333), {440.0f, 16.0f}, 0.0f);
        // The window may be drawn with no menu manager or no open menu, and then shows just the
        // background.
        if (nsMenuManager* menus = nsMenuManager::Get()) {
            if (nsMenuWnd* top = menus->GetTopMenu()) {
                top->Draw();
            }
        }
        renderer->End2d();
    }
};

void ProbeMain(TPlatform* platform, const str&) {
    // Data names never leave the data folder: the probe's menu goes into a copy of the game's data.
    const std::filesystem::path data = std::filesystem::path(gFolder) / "data";
    std::error_code ignored;
    // The copy below does not overwrite existing files, so the folder of an earlier run has to go
    // first. Errors are not reported here: a file that could not be copied shows when the styles
    // or the menu fail to load.
    std::filesystem::remove_all(data, ignored);
    std::filesystem::copy(VORPELUND_DATA_DIR, data, std::filesystem::copy_options::recursive, ignored);
    std::filesystem::copy_file(std::string(VORPELUND_SOURCE_DIR) +
                                   "/tests/menu/fixtures/controls_probe_menu.txt",
                               data / "scripts/controls_probe_menu.txt", ignored);
    // Must come before the fonts, styles and menu are loaded, as their names are looked up under
    // this root.
    TFile::SetDataRoot(data.string());
    TRenderer::GetInstance()->SetOption("fps", "0");
    platform->SetDisplay(640, 480, false);
    platform->SetWindowTitle("Vorpelund controls probe");
    CreateFontManager();
    nsMenuManager::Create();
    nsMenuManager* menus = nsMenuManager::Get();
    const std::string menuFile = "scripts/controls_probe_menu.txt";
    // The order counts: the styles come first, then the menu file, and only a loaded menu can be
    // opened. The first failure skips the rest.
    if (!menus->LoadStyles() || !menus->LoadMenu(menuFile.c_str(), new ProbeMenu()) ||
        !menus->OpenMenu("IDM_PROBE")) {
        std::fprintf(stderr, "controls_probe: the style file or %s does not load\n", menuFile.c_str());
        nsMenuManager::Destroy();
        DestroyFontManager();
        return;
    }

    TWindowManager* windows = platform->GetWindowManager();
    // The script on the next line creates the window by this name, so the type has to be
    // registered before it runs.
    windows->AddWindowType("ProbeWindow", &ProbeWindow::Create);
    windows->GetScript()->DoLuaString("MakeDialog { ProbeWindow { x = 0, y = 0, w = 640, h = 480 }, }");

    TEvent event;
    int frames = 0;
    uint32_t previous = TPlatform::Timer();
    while (platform->GetEvent(&event) && event.type != TEvent::kWindowClosed && event.type != TEvent::kExit) {
        if (nsMenuWnd* top = menus->GetTopMenu()) {
            DeliverEvent(event, top);
        }
        const uint32_t now = TPlatform::Timer();
        // Asked for again and not kept from above, because the event just delivered may have
        // closed or changed the top menu.
        if (nsMenuWnd* top = menus->GetTopMenu()) {
            // The timer counts milliseconds and the controls take seconds: 16 ms becomes 0.016.
            top->Update(static_cast<float>(now - previous) / 1000.0f);
        }
        previous = now;
        windows->InvalidateScreen();
        windows->HandleEvent(&event);
        // The counter goes up on frame events only, as the left side is tested first. It equals 10
        // just once, so the ready file is written a single time, after several frames have been
        // handled.
        if (event.type == TEvent::kFrame && ++frames == 10) {
            std::ofstream(gFolder + "/ready") << "ready\n";
        }
        if (std::filesystem::exists(gFolder + "/stop")) {
            gResult = 0;
            break;
        }
        if (now - previous > 60000 || frames > 60 * 60) {
            std::fprintf(stderr, "controls_probe: no stop file after 60 seconds\n");
            break;
        }
    }
    // What the player left in the check box and the edit field.
    if (nsMenuWnd* probe = menus->OpenMenu("IDM_PROBE")) {
        auto* check = dynamic_cast<nsMenuCheck*>(probe->FindControl("ID_DONTSHOW", "simple_check"));
        auto* edit = dynamic_cast<nsMenuEdit*>(probe->FindControl("ID_NAME", "simple_edit"));
        std::ofstream state(gFolder + "/state.txt");
        state << "checked " << (check && check->checked ? 1 : 0) << '\n';
        state << "name " << (edit ? edit->line.text : "") << '\n';
    }
    // The window draws the menus and the menus use the fonts, so they are taken down in that
    // order.
    windows->DestroyAllWindows();
    nsMenuManager::Destroy();
    DestroyFontManager();
}

// ---------------------------------------------------------------------------------------------------------
// Checks

struct Shot {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;

    bool Load(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                         std::istreambuf_iterator<char>());
        // Any size other than 640 by 480 is refused, because Check looks at fixed pixel positions.
        return DecodePng(bytes.data(), bytes.size(), width, height, rgba) && width == 640 && height == 480;
    }
    // Packs red, green and blue as 0xRRGGBB and leaves out alpha. Pixel (2, 1) starts at byte (640
    // + 2) · 4 = 2568. The position is not checked, so callers must stay inside the picture.
    uint32_t At(int x, int y) const {
        const uint8_t* p = rgba.data() + (size_t(y) * width + size_t(x)) * 4;
        return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
    // Pixels in the rectangle within tolerance of the colour.
    int Count(int x0, int y0, int x1, int y1, uint32_t rgb, int tolerance) const {
        int count = 0;
        // The right and bottom edges are not included: 462, 60 to 602, 61 is a single row of 140
        // pixels.
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const uint32_t got = At(x, y);
                bool near = true;
                for (int shift : {16, 8, 0}) {
                    // All three channels must be close enough. They are compared as signed
                    // numbers, since an unsigned difference below zero would wrap to a huge value.
                    near = near &&
                           std::abs(int((got >> shift) & 0xff) - int((rgb >> shift) & 0xff)) <= tolerance;
                }
                count += near ? 1 : 0;
            }
        }
        return count;
    }
};

int gFailures = 0;

// Prints the result and counts a failure without stopping, so one run shows everything that is
// wrong.
void Expect(bool ok, const std::string& what, const std::string& detail) {
    std::printf("%-58s %s%s\n", what.c_str(), ok ? "ok" : "WRONG", ok ? "" : ("  (" + detail + ")").c_str());
    gFailures += ok ? 0 : 1;
}

// A file that can't be opened gives an empty string, which then fails the comparison in Check.
std::string ReadAll(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

int Check(const std::string& folder) {
    Shot hover;
    Shot pressed;
    if (!hover.Load(folder + "/hover.png") || !pressed.Load(folder + "/pressed.png")) {
        std::fprintf(stderr, "%s: hover.png and pressed.png must be 640x480 screenshots\n", folder.c_str());
        return 1;
    }
    const int sky = 0x56b4e9;
    // The top border row of each panel button, away from the rounded corners.
    int n = hover.Count(462, 60, 602, 61, sky, 40);
    Expect(n > 120, "hovered \"New game\" has the sky-blue border", std::to_string(n) + " of 140");
    n = hover.Count(462, 104, 602, 105, 0x3d4d6e, 24);
    Expect(n > 120, "\"Exit\" under no pointer has the plain border", std::to_string(n) + " of 140");
    n = hover.Count(452, 60, 612, 94, 0xe8ecf4, 60);
    // Smoothed glyph edges mix with the button's colour, so only a small number of pixels close to
    // the text colour is asked for.
    Expect(n > 20, "the caption \"New game\" is drawn in text colour", std::to_string(n) + " pixels");
    n = hover.Count(62, 302, 78, 318, sky, 50);
    Expect(n > 8, "the clicked check box shows its check mark", std::to_string(n) + " pixels");
    n = hover.Count(88, 300, 230, 320, 0xe8ecf4, 60);
    Expect(n > 20, "the check box's label stands right of the box", std::to_string(n) + " pixels");
    n = hover.Count(62, 342, 258, 366, 0xe8ecf4, 60);
    Expect(n > 20, "the typed name shows in the edit field", std::to_string(n) + " pixels");
    // The pressed face, left of the caption, one pixel below the top border.
    n = pressed.Count(456, 110, 480, 130, 0x1e273b, 10);
    // The area is 24 by 20 pixels, 480 in all. The tolerance is narrow because the face is one
    // flat dark colour.
    Expect(n > 400, "pressed \"Exit\" shows the dark pressed face", std::to_string(n) + " of 480");

    const std::string messages = ReadAll(folder + "/messages.txt");
    // The whole text has to match, so an extra message, a missing one or the wrong order fails as
    // well.
    Expect(messages == "ID_DONTSHOW check_click\nID_EXIT button_click\n",
           "the click on the box, then the one on \"Exit\", reached the window", messages);
    const std::string state = ReadAll(folder + "/state.txt");
    Expect(state == "checked 1\nname Player 1\n", "the box stayed checked and the name was typed", state);
    return gFailures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "show" && argc == 3) {
        gFolder = argv[2];
        // ProbeMain runs inside this call, so gResult holds the outcome once it returns.
        PlayFirstExec(nullptr, nullptr, "", 0, ProbeMain, false);
        return gResult;
    }
    if (mode == "check" && argc == 3) {
        return Check(argv[2]);
    }
    std::fprintf(stderr, "usage: controls_probe show <folder> | check <folder>\n");
    // Wrong usage ends with 2, apart from the 1 of a failed show or check.
    return 2;
}
