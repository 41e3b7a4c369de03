// The menu fuzzers' data folder and the workout every fuzzed window gets.
#include "fuzz/menu/fuzz_setting.h"

#include "app/pflib.h"
#include "menu/menu_control.h"
#include "menu/menu_manager.h"
#include "menu/menu_wnd.h"
#include "pflib/headless/headless.h"
#include "render/font_manager.h"
#include "tests/support/temp_folder.h"

#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

std::string gRoot;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gRoot = MakeFuzzDataRoot();
    headless::SetRecording(false);
    CreateFontManager();
    return 0;
}

const std::string& FuzzRoot() {
    return gRoot;
}

nsMenuManager* FreshMenus() {
    nsMenuManager::Create();
    nsMenuManager* menus = nsMenuManager::Get();
    menus->LoadStyles();
    return menus;
}

std::string MakeFuzzDataRoot() {
    namespace fs = std::filesystem;
    const fs::path data = VORPELUND_DATA_DIR;
    // Removed when the run ends; the data root points at it until then.
    static const TempFolder folder;
    const fs::path root = folder.Path();
    std::error_code ignored;
    fs::create_directories(root / "scripts");
    for (const char* folder : {"fonts", "textures", "sounds"}) {
        // Copied, not linked: a link out of the data folder is refused like any other way out.
        fs::copy(data / folder, root / folder, fs::copy_options::recursive, ignored);
    }
    fs::copy_file(data / "scripts/menu_styles.txt", root / "scripts/menu_styles.txt", ignored);

    // Held for the whole run so that the caches keep them: each input then costs parsing, not decoding.
    static std::vector<TTextureRef> textures;
    static std::vector<TSoundRef> sounds;
    for (const fs::directory_entry& entry : fs::directory_iterator(data / "textures", ignored)) {
        textures.push_back(TTexture::Get(("textures/" + entry.path().filename().string()).c_str(), 0));
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(data / "sounds", ignored)) {
        sounds.push_back(TSound::Get(("sounds/" + entry.path().filename().string()).c_str(), true, -1));
    }
    return root.string();
}

void WriteDataFile(const std::string& root, const char* name, const uint8_t* data, size_t size) {
    FILE* file = std::fopen((root + "/" + name).c_str(), "wb");
    if (!file) {
        return;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);
}

void WorkOut(nsMenuWnd* window) {
    nsMenuManager* menus = nsMenuManager::Get();
    menus->OpenMenu(window->id.c_str());
    for (size_t i = 0; i < window->controls.size(); ++i) {
        const TVec2 at = window->controls[i]->pos;
        const float x = at.x + 1.0f;
        const float y = at.y + 1.0f;
        window->OnMouseMove(x, y);
        window->OnMouseMove(x, y);
        for (int32_t code : {int32_t('a'), 200, 9, 0}) {
            window->OnChar(code);
        }
        for (int32_t key : {TEvent::kLeft, TEvent::kBackspace, TEvent::kRight, TEvent::kDelete}) {
            window->OnKeyDown(key, 0);
            window->OnKeyUp(key);
        }
        window->OnMouseDown(x, y);
        window->OnMouseMove(-5.0f, -5.0f);
        window->OnMouseUp(x, y);
        window->Update(0.25f);
        window->Draw();
        window->controls[i]->DrawDebug();
        // A closing button may have taken the window off; put it back on top for the next control.
        if (menus->GetTopMenu() != window) {
            menus->OpenMenu(window->id.c_str());
        }
    }
    window->Draw();
    while (menus->GetTopMenu()) {
        menus->CloseMenu();
    }
}
