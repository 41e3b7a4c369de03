// The application: display, screens, the mouse trail that follows the pointer, and the top-level draw.
#include "app/game_app.h"

#include "game/menu_help.h"
#include "game/menu_ingame.h"
#include "game/menu_score.h"
#include "game/shortcut_keys.h"
#include "game/sound_switch.h"
#include "menu/menu_manager.h"
#include "menu/menu_sound_switch.h"
#include "menu/menu_wnd.h"
#include "particles/part_manager.h"

namespace {

nsGameApp* gGameApp = nullptr;

// The trail stops emitting once the pointer has rested this long.
constexpr float kTrailIdleSeconds = 0.5f;

} // namespace

nsGameApp* nsGameApp::GetInstance() {
    if (!gGameApp) {
        gGameApp = new nsGameApp();
    }
    return gGameApp;
}

bool nsGameApp::Exists() {
    return gGameApp != nullptr;
}

bool nsGameApp::Init() {
    TPlatform* platform = TPlatform::GetInstance();
    platform->SetDisplay(640, 480, false);
    platform->SetWindowTitle("Vorpelund 1.30");

    // The pool is full at start, so a readable description always gets its effect.
    if (LoadPartDesc(mouseTrailDesc, "scripts/part_mouse.txt") && gPartManager) {
        mouseTrail = gPartManager->CreateEffect(&mouseTrailDesc);
        if (mouseTrail) {
            mouseTrail->SetEmitting(true);
            // Drawn last by Draw, over everything, not with the other effects.
            mouseTrail->SetHidden(true);
        }
    }

    nsMenuManager* menus = nsMenuManager::Get();
    if (menus) {
        RegisterSoundSwitch(*menus);
        menus->LoadStyles();
        menus->LoadMenu("scripts/menu_ingame.txt", new nsMenuInGame());
        menus->LoadMenu("scripts/menu_score.txt", new nsMenuScore("IDM_SCORE"));
        menus->LoadMenu("scripts/menu_help.txt", new nsMenuHelp("IDM_HELP"));
        // Opening the in-game screen starts the first game; the help lies on top of it.
        menus->OpenMenu("IDM_INGAME");
        menus->OpenMenu("IDM_HELP");
    }
    return true;
}

void nsGameApp::Release() {
    // The trail effect belongs to the particle pool and goes with it.
    gGameApp = nullptr;
    delete this;
}

void nsGameApp::CollectInput(std::vector<IUserInput*>& receivers) {
    receivers.push_back(this);
}

void nsGameApp::Update(float frameTime) {
    if (!mouseTrail) {
        return;
    }
    idleTime += frameTime;
    if (idleTime >= kTrailIdleSeconds) {
        // Particles in flight live on; the next movement starts the trail again.
        mouseTrail->SetEmitting(false);
    }
}

void nsGameApp::OnKeyDown(int32_t key, int32_t /*flags*/) {
    if (!HandleShortcutKey(key)) {
        HandleSoundKey(key);
    }
}

void nsGameApp::OnMouseMove(float x, float y) {
    if (!mouseTrail) {
        return;
    }
    mouseTrail->SetPos(x, y);
    mouseTrail->SetEmitting(true);
    idleTime = 0.0f;
}

void nsGameApp::Draw() {
    // Only the top window is drawn: windows below it are covered.
    if (nsMenuManager* menus = nsMenuManager::Get()) {
        if (nsMenuWnd* top = menus->GetTopMenu()) {
            top->Draw();
        }
    }
    if (mouseTrail && gPartManager) {
        gPartManager->DrawEffect(mouseTrail);
    }
}
