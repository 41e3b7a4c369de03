// Fuzzes the data checker: its own text walk and comment map (checked against the game's reader on every
// input), and every file check on the input as an effect file, a font, the style file and a menu file.
#include "app/pflib.h"
#include "config/comment_strip.h"
#include "menu/menu_manager.h"
#include "pflib/headless/headless.h"
#include "render/font_manager.h"
#include "tests/support/temp_folder.h"
#include "tools/check/check_assets.h"
#include "tools/check/check_font.h"
#include "tools/check/check_layout.h"
#include "tools/check/check_menus.h"
#include "tools/check/check_particles.h"
#include "tools/check/check_styles.h"
#include "tools/check/source_text.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string gRoot;
std::string gStyles;
// Handles that keep every baked texture decoded, so that an input naming one costs no decode.
std::vector<TTextureRef> gTextures;
// The baked fonts are checked once for all inputs; what they report goes here.
nsCheckReport gFontReport;
nsAssetCheck* gFontAssets = nullptr;
nsFontCheck* gFonts = nullptr;

void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(fs::path(gRoot) / name, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Removed when the run ends; the data root points at it until then.
    static const TempFolder folder;
    gRoot = folder.Path().string();
    fs::copy(VORPELUND_DATA_DIR, gRoot, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::ifstream styles(fs::path(gRoot) / nsMenuManager::kStyleFile, std::ios::binary);
    std::stringstream text;
    text << styles.rdbuf();
    gStyles = text.str();
    headless::SetRecording(false);
    CreateFontManager();
    for (const auto& entry : fs::recursive_directory_iterator(gRoot)) {
        if (entry.path().extension() == ".png") {
            gTextures.push_back(TTexture::Get(fs::relative(entry.path(), gRoot).string().c_str(), 0));
        }
    }
    gFontAssets = new nsAssetCheck(gFontReport);
    gFonts = new nsFontCheck(gFontReport, *gFontAssets);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // The checker's line map is only right if its text is exactly the one the game's reader searches.
    nsSourceText source;
    source.SetText(bytes);
    std::string real = source.Original();
    StripComments(real.data());
    if (source.Stripped() != std::string(real.c_str())) {
        std::abort();
    }

    nsCheckReport report;
    for (const nsBlockRule* rule :
         {&ParticleFileRule(), &FontFileRule(), &StyleFileRule(), &MenuFileRule()}) {
        CheckLayout(source, *rule, "fuzz.txt", report);
    }

    Write("fonts/fuzz.txt", bytes);
    Write("scripts/fuzz_part.txt", bytes);
    Write("scripts/fuzz_menu.txt", bytes);
    Write(nsMenuManager::kStyleFile, bytes);
    {
        nsAssetCheck assets(report);
        nsFontCheck fonts(report, assets);
        fonts.Check("fonts/fuzz.txt");
        nsFontCheck& baked = *gFonts;
        CheckParticleFile("scripts/fuzz_part.txt", "the effect", assets, report);

        nsMenuManager::Create();
        CheckStyleFile(assets, baked, report);
        nsMenuManager::Destroy();

        // Menu files meet the game's own styles.
        Write(nsMenuManager::kStyleFile, gStyles);
        nsMenuManager::Create();
        nsMenuManager::Get()->LoadStyles();
        const nsScreenFile screen = {"scripts/fuzz_menu.txt",
                                     "IDM_FUZZ",
                                     "the screen never opens",
                                     {{"IDT_SCORE", "", "the score is not shown"},
                                      {"ID_NEW", "simple_button", "no new game"},
                                      {"ID_DONTSHOW", "simple_check", "the help always shows"}},
                                     true};
        CheckMenuFile(screen, assets, baked, report);
        nsMenuManager::Destroy();
    }
    std::ostringstream printed;
    report.Print(printed, gRoot);
    return 0;
}
