// The speaker control and its style: two looks of one small texture, lit for a moment after a switch.
#include "menu/menu_sound_switch.h"

#include "menu/menu_manager.h"
#include "menu/menu_wnd.h"
#include "render/draw_lines.h"

#include <algorithm>
#include <new>

namespace {

// GetAlpha rests at one of these two values and rises from it to 1 while the light lasts.
constexpr float kRestingAlpha = 0.55f;
constexpr float kHoverAlpha = 0.85f;
// With the half-second fade below, this gives one second at full brightness before the light
// falls.
constexpr float kLitSeconds = 1.5f;
// The light fades back to rest over the last half second.
constexpr float kFadeSeconds = 0.5f;

nsMenuControl* NewSwitch() {
    return new (std::nothrow) nsMenuSoundSwitch();
}

nsMenuCtrlStyle* NewSwitchStyle() {
    return new (std::nothrow) nsMenuSoundSwitchStyle();
}

} // namespace

bool nsMenuSoundSwitchStyle::Load(nsParseReader* reader) {
    nsMenuCtrlStyle::Load(reader);
    if (!LoadImage(reader, "img_on", onImage)) {
        return false;
    }
    LoadImage(reader, "img_off", offImage);
    return true;
}

bool nsMenuSoundSwitch::Load(nsParseReader* reader) {
    // A style of another class registered under this type would be read as garbage: left out.
    if (!nsMenuControl::Load(reader) || !dynamic_cast<nsMenuSoundSwitchStyle*>(style)) {
        return false;
    }
    // The size comes from the "on" image alone, and Draw uses it for both looks, so muting never
    // changes the clickable area.
    const nsImageView& on = static_cast<nsMenuSoundSwitchStyle*>(style)->onImage;
    area = {0.0f, 0.0f, on.texSize.x, on.texSize.y};
    shown = static_cast<bool>(on.texture);
    // Taken from the sound's present state, so that a menu read while sound is muted does not
    // light up at its first Update.
    shownMuted = TSound::IsMuted();
    return true;
}

void nsMenuSoundSwitch::OnMouseUp(float x, float y) {
    pressed = false;
    if (!HitTest(x, y)) {
        return;
    }
    // Only the sound's state changes here. The look and the light follow in Update, which notices
    // a switch made elsewhere in the same way.
    TSound::SetMuted(!TSound::IsMuted());
    if (owner) {
        owner->OnControlMessage(this, "button_click");
    }
}

void nsMenuSoundSwitch::OnMouseDown(float /*x*/, float /*y*/) {
    pressed = true;
}

bool nsMenuSoundSwitch::HitTest(float x, float y) {
    return shown && area.Contains(pos, x, y);
}

void nsMenuSoundSwitch::Update(float frameTime) {
    // Lowered before the comparison, so that a new switch gets its full 1.5 seconds and does not
    // lose this frame's time.
    lit = std::max(0.0f, lit - frameTime);
    if (TSound::IsMuted() != shownMuted) {
        shownMuted = TSound::IsMuted();
        lit = kLitSeconds;
    }
}

float nsMenuSoundSwitch::GetAlpha() const {
    const float rest = hover ? kHoverAlpha : kRestingAlpha;
    // Without hover and with 0.25 seconds left, 0.25 / 0.5 gives 0.5, so the alpha is 0.55 + 0.45
    // * 0.5 = 0.775. With more than half a second left, min holds the factor at 1 and the speaker
    // is fully opaque.
    return rest + (1.0f - rest) * std::min(1.0f, lit / kFadeSeconds);
}

void nsMenuSoundSwitch::Draw() {
    if (!shown) {
        return;
    }
    auto* look = static_cast<nsMenuSoundSwitchStyle*>(style);
    nsImageView& view = shownMuted ? look->offImage : look->onImage;
    if (!view.texture) {
        return;
    }
    TRenderer::GetInstance()->SetBlendMode(TRenderer::kBlendNormal);
    view.DrawAt({area.right, area.bottom}, {1.0f, 1.0f, 1.0f, GetAlpha()}, pos, 0.0f);
}

void nsMenuSoundSwitch::DrawDebug() {
    DrawCross(pos, {1.0f, 0.0f, 0.0f, 1.0f}, 8.0f);
    DrawRectOutline(area.left, area.top, area.right, area.bottom, pos);
}

void RegisterSoundSwitch(nsMenuManager& menus) {
    menus.RegisterControlType(nsMenuSoundSwitch::kTypeName, NewSwitch, NewSwitchStyle);
}
