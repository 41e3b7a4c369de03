// Fuzzes the style file through the real LoadStyles, then builds and works out a window with one control
// of every type on every style that was read.
#include "app/pflib.h"
#include "fuzz/menu/fuzz_setting.h"
#include "menu/menu_ctrl_style.h"
#include "menu/menu_manager.h"
#include "menu/menu_wnd.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteDataFile(FuzzRoot(), nsMenuManager::kStyleFile, data, size);
    nsMenuManager* menus = FreshMenus();

    // One control block per style read, each naming its style by type and id.
    std::string menu;
    float y = 0.0f;
    for (const auto& style : menus->styles) {
        menu += "$" + style->typeName.std() + " { $style \"" + style->id.std() + "\" $pos 10 " +
                std::to_string(y) + " $text \"abc\" $close 1 }\n";
        y += 40.0f;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(menu.data());
    WriteDataFile(FuzzRoot(), "scripts/fuzz_menu.txt", bytes, menu.size());
    auto* window = new nsMenuWnd("IDM_FUZZ");
    if (menus->LoadMenu("scripts/fuzz_menu.txt", window)) {
        WorkOut(window);
    }
    nsMenuManager::Destroy();
    return 0;
}
