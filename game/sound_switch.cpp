// The panel's sound switch: two frames of one small texture, lit for a moment after every switch.
#include "game/sound_switch.h"

#include "menu/key_state.h"
#include "menu/menu_manager.h"
#include "menu/menu_wnd.h"

#include <algorithm>

namespace {

constexpr float kRestingAlpha = 0.55f;
constexpr float kLitSeconds = 1.5f;

} // namespace

void ToggleSound() {
    TSound::SetMuted(!TSound::IsMuted());
}

bool HandleSoundKey(int32_t key) {
    if (key != 'M' || gKeyState.IsRepeat() || gKeyState.Control() || gKeyState.Alt()) {
        return false;
    }
    nsMenuManager* menus = nsMenuManager::Get();
    nsMenuWnd* top = menus ? menus->GetTopMenu() : nullptr;
    if (top && top->TakesTyping()) {
        return false;
    }
    ToggleSound();
    return true;
}

void nsSoundSwitch::Load() {
    const TTextureRef texture = TTexture::Get("textures/speaker.png");
    on.texture = texture;
    on.SetTexRect({0.0f, 0.0f}, {kSize, kSize});
    off.texture = texture;
    off.SetTexRect({kSize, 0.0f}, {kSize, kSize});
    shownMuted = TSound::IsMuted();
}

bool nsSoundSwitch::HitTest(float x, float y) const {
    return x >= kLeft && x < kLeft + kSize && y >= kTop && y < kTop + kSize;
}

void nsSoundSwitch::Update(float frameTime) {
    lit = std::max(0.0f, lit - frameTime);
    if (TSound::IsMuted() != shownMuted) {
        shownMuted = TSound::IsMuted();
        lit = kLitSeconds;
    }
}

float nsSoundSwitch::GetAlpha() const {
    // Full brightness while lit, fading back to rest over its last half second.
    return kRestingAlpha + (1.0f - kRestingAlpha) * std::min(1.0f, lit / 0.5f);
}

void nsSoundSwitch::Draw() {
    nsImageView& view = shownMuted ? off : on;
    if (!view.texture) {
        return;
    }
    TRenderer* renderer = TRenderer::GetInstance();
    renderer->SetBlendMode(TRenderer::kBlendNormal);
    view.DrawAt({kSize, kSize}, {1.0f, 1.0f, 1.0f, GetAlpha()}, {kLeft, kTop}, 0.0f);
}
