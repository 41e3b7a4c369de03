// Start-up and frame costs of the menus: reading the style file, reading a menu file of 50 controls,
// and one frame (pointer move, update, draw) of that window, over the baked data on the headless backend.
#include "app/pflib.h"
#include "menu/menu_manager.h"
#include "menu/menu_wnd.h"
#include "pflib/headless/headless.h"
#include "render/font_manager.h"
#include "tests/support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kMenuFile = "scripts/bench_menu.txt";
constexpr int kControls = 50;

// The panel's buttons, check boxes and edit fields, in rows, with a text and an image for company.
std::string FiftyControls() {
    std::string text =
        "$image { $res { $texture \"textures/menu_button.png\" $tex_size 160 34 } $pos 440 10 }\n"
        "$text { $id \"IDT_SCORE\" $font \"fonts/default.txt\" $text \"0\" $pos 530 40 }\n";
    for (int i = 0; i < kControls; ++i) {
        const std::string pos =
            " $pos " + std::to_string(10 + (i % 3) * 210) + " " + std::to_string(10 + (i / 3) * 28);
        const std::string id = " $id \"ID_" + std::to_string(i) + "\"";
        switch (i % 5) {
        case 3:
            text += "$simple_check {" + id + " $style \"default\"" + pos +
                    " $text \"Don't show again\" $text_margin 8 }\n";
            break;
        case 4:
            text += "$simple_edit {" + id + " $style \"default\"" + pos +
                    " $text \"player\" $text_margin 6 $max_len 20 }\n";
            break;
        default:
            text += "$simple_button {" + id + " $style \"panel\"" + pos + " $text \"New game\" }\n";
            break;
        }
    }
    return text;
}

// A data folder over the baked data with the benchmark's own menu file; the engine reads from it.
class BenchData {
  public:
    BenchData() {
        const fs::path data = VORPELUND_DATA_DIR;
        std::error_code ignored;
        for (const char* folder : {"fonts", "textures", "sounds"}) {
            // Copied, not linked: a link out of the data folder is refused like any other way out.
            fs::copy(data / folder, mRoot.Path() / folder, fs::copy_options::recursive, ignored);
        }
        mRoot.Copy("scripts/menu_styles.txt", data / "scripts/menu_styles.txt");
        mRoot.Write(kMenuFile, FiftyControls());
        headless::SetRecording(false);
        CreateFontManager();
    }
    ~BenchData() { DestroyFontManager(); }

  private:
    TempFolder mRoot;
};

BenchData& Data() {
    static BenchData data;
    return data;
}

// The textures and sounds the style file names, held so that the caches keep them decoded.
struct WarmCaches {
    std::vector<TTextureRef> textures;
    std::vector<TSoundRef> sounds;
    WarmCaches() {
        for (const char* name :
             {"textures/menu_button.png", "textures/menu_dialog_button.png", "textures/menu_close_button.png",
              "textures/menu_check.png", "textures/menu_edit.png"}) {
            textures.push_back(TTexture::Get(name, 0));
        }
        for (const char* name : {"sounds/menu_click.ogg", "sounds/menu_over.ogg"}) {
            sounds.push_back(TSound::Get(name, true, -1));
        }
    }
};

// Reading the style file into a new manager. Cold: every texture and sound decoded again, as at start-up.
void BM_LoadStyles(benchmark::State& state) {
    Data();
    const bool warm = state.range(0) != 0;
    std::unique_ptr<WarmCaches> caches(warm ? new WarmCaches() : nullptr);
    size_t styles = 0;
    for (auto _ : state) {
        nsMenuManager::Create();
        nsMenuManager::Get()->LoadStyles();
        styles = nsMenuManager::Get()->styles.size();
        nsMenuManager::Destroy();
    }
    state.counters["styles"] = static_cast<double>(styles);
    if (styles == 0) {
        // A figure for reading nothing would look like a fast reader.
        state.SkipWithError("no style was read");
    }
}
BENCHMARK(BM_LoadStyles)->ArgName("warm")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Reading a menu file of 50 controls into a window, the styles already read.
void BM_LoadMenu50(benchmark::State& state) {
    Data();
    nsMenuManager::Create();
    nsMenuManager* menus = nsMenuManager::Get();
    menus->LoadStyles();
    size_t controls = 0;
    for (auto _ : state) {
        menus->LoadMenu(kMenuFile, new nsMenuWnd("IDM_BENCH"));
        state.PauseTiming();
        controls = menus->windows.back()->controls.size();
        menus->windows.pop_back();
        state.ResumeTiming();
    }
    state.counters["controls"] = static_cast<double>(controls);
    if (controls != 50) {
        state.SkipWithError("the menu file did not read whole");
    }
    nsMenuManager::Destroy();
}
BENCHMARK(BM_LoadMenu50)->Unit(benchmark::kMicrosecond);

// One frame of that window: a pointer move across the controls, the update and the draw.
void BM_Frame50(benchmark::State& state) {
    Data();
    nsMenuManager::Create();
    nsMenuManager* menus = nsMenuManager::Get();
    menus->LoadStyles();
    menus->LoadMenu(kMenuFile, new nsMenuWnd("IDM_BENCH"));
    nsMenuWnd* window = menus->OpenMenu("IDM_BENCH");
    float x = 0.0f;
    headless::ClearRecords();
    for (auto _ : state) {
        window->OnMouseMove(x, 100.0f);
        window->Update(0.016f);
        window->Draw();
        x = x >= 640.0f ? 0.0f : x + 7.0f;
    }
    state.counters["draws/frame"] =
        static_cast<double>(headless::DrawCount()) / static_cast<double>(state.iterations());
    headless::ClearRecords();
    nsMenuManager::Destroy();
}
BENCHMARK(BM_Frame50)->Unit(benchmark::kMicrosecond);

} // namespace
