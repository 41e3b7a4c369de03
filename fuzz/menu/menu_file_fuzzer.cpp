// Fuzzes a menu file through the real LoadMenu, with the game's own style file read first, then opens
// the window and works out every control it made.
#include "app/pflib.h"
#include "fuzz/menu/fuzz_setting.h"
#include "menu/menu_manager.h"
#include "menu/menu_wnd.h"
#include "pflib/headless/headless.h"
#include "render/font_manager.h"

#include <cstdint>
#include <string>

namespace {

std::string gRoot;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gRoot = MakeFuzzDataRoot();
    headless::SetRecording(false);
    CreateFontManager();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteDataFile(gRoot, "scripts/fuzz_menu.txt", data, size);
    nsMenuManager::Create();
    nsMenuManager* menus = nsMenuManager::Get();
    menus->LoadStyles();
    auto* window = new nsMenuWnd("IDM_FUZZ");
    if (menus->LoadMenu("scripts/fuzz_menu.txt", window)) {
        window->FindText("IDT_SCORE");
        window->FindControl("ID_DONTSHOW", "simple_check");
        WorkOut(window);
    }
    nsMenuManager::Destroy();
    return 0;
}
