// Fuzzes a menu file through the real LoadMenu, with the game's own style file read first, then opens
// the window and works out every control it made.
#include "app/pflib.h"
#include "fuzz/menu/fuzz_setting.h"
#include "menu/menu_manager.h"
#include "menu/menu_wnd.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteDataFile(FuzzRoot(), "scripts/fuzz_menu.txt", data, size);
    nsMenuManager* menus = FreshMenus();
    auto* window = new nsMenuWnd("IDM_FUZZ");
    if (menus->LoadMenu("scripts/fuzz_menu.txt", window)) {
        window->FindText("IDT_SCORE");
        window->FindControl("ID_DONTSHOW", "simple_check");
        WorkOut(window);
    }
    nsMenuManager::Destroy();
    return 0;
}
