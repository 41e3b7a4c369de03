// The speaker control: shows whether sound is on, and mutes or unmutes on a click or a key press.
#pragma once

#include "menu/menu_area.h"
#include "menu/menu_control.h"
#include "menu/menu_ctrl_style.h"
#include "render/image_view.h"

class nsMenuManager;

// The speaker's two looks: "img_on" while sound is on (also the control's size), "img_off" while muted.
class nsMenuSoundSwitchStyle : public nsMenuCtrlStyle {
  public:
    // Fails without an "img_on" block; without "img_off" the muted speaker shows nothing.
    bool Load(nsParseReader* reader) override;

    nsImageView onImage;
    nsImageView offImage;
};

// A control block "sound_switch" with "id", "style" and "pos". A click (or Enter or Space with the focus)
// switches sound and tells the window "button_click"; the M key switches it too (the game's), and the
// speaker lights up for a moment whichever way sound was switched. Without a texture for "img_on" it is
// not there: nothing drawn, no click, no focus.
class nsMenuSoundSwitch : public nsMenuControl {
  public:
    static constexpr const char* kTypeName = "sound_switch";

    bool Load(nsParseReader* reader) override;
    void OnMouseUp(float x, float y) override;
    void OnMouseDown(float x, float y) override;
    void OnMouseEnter() override { hover = true; }
    void OnMouseLeave() override { hover = false; }
    bool HitTest(float x, float y) override;
    // Follows the sound's state and lets the light fade.
    void Update(float frameTime) override;
    void Draw() override;
    void DrawDebug() override;
    const nsMenuArea* Area() const override { return shown ? &area : nullptr; }

    // How bright the speaker is drawn now: at rest, lit after a switch, or under the pointer or focus.
    float GetAlpha() const;
    // Which look is drawn: the muted one once the speaker has seen sound muted.
    bool ShowsMuted() const { return shownMuted; }

    nsMenuArea area;
    bool shown = false;
    bool hover = false;
    bool pressed = false;

  private:
    bool shownMuted = false;
    // Seconds the speaker stays lit after the last switch.
    float lit = 0.0f;
};

// Registers "sound_switch" with the menu manager; before the style file is read.
void RegisterSoundSwitch(nsMenuManager& menus);
