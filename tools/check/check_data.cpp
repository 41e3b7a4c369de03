// The order of the data check follows the game's start: particles, fonts, styles, then the screens.
#include "tools/check/check_data.h"

#include "menu/menu_manager.h"
#include "menu/menu_sound_switch.h"
#include "render/font_manager.h"
#include "tools/check/check_assets.h"
#include "tools/check/check_font.h"
#include "tools/check/check_menus.h"
#include "tools/check/check_particles.h"
#include "tools/check/check_styles.h"

namespace {

// Walks the data folder in one pass and gathers the faults in one report. The tables hold the
// fixed file names, each with the loss it causes; texture and sound entries go to nsAssetCheck
// with an empty place, so a fault is reported on the named file itself. CheckGameData first makes
// sure the font and menu managers exist, then hands one shared nsAssetCheck and nsFontCheck
// through the steps, so a texture, sound or font named in several places is examined once.
// Managers it made itself are destroyed at the end.
struct nsFixedFile {
    const char* name = "";
    const char* lost = "";
};

// The files the game's code names itself, with what the player misses without them.
const nsFixedFile kParticleFiles[] = {
    {"scripts/part_mouse.txt", "the mouse trail"},
    {"scripts/part_exp1.txt", "the first burst of a removed cell"},
    {"scripts/part_exp2.txt", "the second burst of a removed cell"},
    {"scripts/part_fly.txt", "the trail of a flying score"},
    {"scripts/part_points.txt", "the burst where a flying score lands"},
};
// The cell texture must stay first: CheckGameData picks it out by the address of element 0, and
// CheckCellTexture reports under that element's name.
const nsFixedFile kTextures[] = {
    {"textures/cells.png", "the board's cells are not drawn"},
    {"textures/hud_frame.png", "the board's frame strips lose their first layer"},
    {"textures/hud_frame1.png", "the board's frame strips lose their second layer"},
};
const nsFixedFile kSounds[] = {
    {"sounds/blast.ogg", "a removed group makes no sound"},
    {"sounds/points_pick.ogg", "landing points make no sound"},
    {"sounds/refuse.ogg", "a refused click makes no sound"},
};
const char* const kScoreFont = "fonts/default.txt";

// The cells are cut from fixed rectangles of the cell texture: kinds 0, 1 and 2.
void CheckCellTexture(const TTextureRef& cells, nsCheckReport& report) {
    // An empty reference was already reported by Texture, so only a loaded image is measured. The
    // width comes from the rectangle at 64 0 (64 + 32 = 96), the height from those at row 32 (32 +
    // 32 = 64).
    if (cells && (cells->GetWidth() < 96 || cells->GetHeight() < 64)) {
        report.Add(kTextures[0].name, 0,
                   "the image is " + std::to_string(cells->GetWidth()) + " by " +
                       std::to_string(cells->GetHeight()) +
                       ": the cells are cut from 64 0, 0 32 and 32 32 (32 by 32 each), so it needs at least "
                       "96 by 64");
    }
}

} // namespace

void CheckGameData(nsCheckReport& report) {
    // Both flags must be read before the create calls, since afterwards a manager made here looks
    // the same as one the caller already had.
    const bool ownFonts = gFontManager == nullptr;
    const bool ownMenus = nsMenuManager::Get() == nullptr;
    CreateFontManager();
    nsMenuManager::Create();
    // The control types the game registers besides the manager's own.
    if (nsMenuManager* menus = nsMenuManager::Get()) {
        // Creating a control is the probe for a registered type: a result is thrown away at once,
        // and null means the type still has to be registered with this manager.
        if (nsMenuControl* known = menus->CreateControl(nsMenuSoundSwitch::kTypeName)) {
            delete known;
        } else {
            RegisterSoundSwitch(*menus);
        }
    }
    {
        // The inner block ends the life of both caches, and of the textures they hold, before any
        // manager is destroyed. The font check keeps a reference to the asset check, so it is
        // declared second.
        nsAssetCheck assets(report);
        nsFontCheck fonts(report, assets);

        for (const nsFixedFile& file : kParticleFiles) {
            CheckParticleFile(file.name, file.lost, assets, report);
        }
        for (const nsFixedFile& file : kTextures) {
            const TTextureRef texture = assets.Texture(file.name, {"", 0, file.lost});
            if (&file == &kTextures[0]) {
                CheckCellTexture(texture, report);
            }
        }
        for (const nsFixedFile& file : kSounds) {
            assets.Sound(file.name, {"", 0, file.lost});
        }
        const nsFontFacts& scoreFont = fonts.Check(kScoreFont);
        // Examine reports its other faults itself but only records a missing file, so that case is
        // reported here. The comparison depends on the exact wording Examine stores.
        if (!scoreFont.loads && scoreFont.fault == "the file is missing") {
            report.Add(kScoreFont, 0, "the file is missing: the flying scores are not drawn");
        }

        CheckStyleFile(assets, fonts, report);
        for (const nsScreenFile& screen : GameScreens()) {
            CheckMenuFile(screen, assets, fonts, report);
        }
    }
    if (ownMenus) {
        nsMenuManager::Destroy();
    }
    if (ownFonts) {
        DestroyFontManager();
    }
}
