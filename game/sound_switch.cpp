// Switching all sound on and off: the M key.
#include "game/sound_switch.h"

#include "menu/key_state.h"
#include "menu/menu_manager.h"
#include "menu/menu_wnd.h"

// Flips the sound's mute state, directly or on a fresh, unmodified M.
void ToggleSound() {
    TSound::SetMuted(!TSound::IsMuted());
}

bool HandleSoundKey(int32_t key) {
    if (key != 'M' || gKeyState.IsRepeat() || gKeyState.Control() || gKeyState.Alt()) {
        return false;
    }
    nsMenuManager* menus = nsMenuManager::Get();
    // Without a manager or a top window nothing takes typing, so the key still works.
    nsMenuWnd* top = menus ? menus->GetTopMenu() : nullptr;
    if (top && top->TakesTyping()) {
        return false;
    }
    ToggleSound();
    return true;
}
