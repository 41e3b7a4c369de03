// The speaker in the in-game panel: shows whether sound is on, and mutes or unmutes on a click. The M key
// does the same from anywhere (nsGameApp); the switch lights up briefly whichever way sound was switched.
#pragma once

#include "render/image_view.h"

#include <cstdint>

class nsSoundSwitch {
  public:
    // Where the speaker sits in the panel: beside the three kinds, right of the title's middle.
    static constexpr float kLeft = 590.0f;
    static constexpr float kTop = 84.0f;
    static constexpr float kSize = 24.0f;

    // Loads "textures/speaker.png": sound on at its left half, muted at its right half.
    void Load();
    bool HitTest(float x, float y) const;
    // Lights up when sound was switched since the last update.
    void Update(float frameTime);
    void Draw();

    // How bright the switch is drawn now: resting, or lit for a moment after a switch.
    float GetAlpha() const;
    // Which frame is drawn: the muted one once the switch has seen sound muted.
    bool ShowsMuted() const { return shownMuted; }

  private:
    nsImageView on;
    nsImageView off;
    bool shownMuted = false;
    // Seconds the switch stays lit after the last switch.
    float lit = 0.0f;
};

// Mutes sound when it is on, and unmutes it when muted.
void ToggleSound();
// For the key-down being delivered: M (without Ctrl or Alt, not a repeat, no edit field taking typing)
// switches sound; true when it did.
bool HandleSoundKey(int32_t key);
