// Muting and unmuting all sound: the M key from anywhere (nsGameApp); the speaker of the in-game panel is
// a control of its menu file (menu/menu_sound_switch.h).
#pragma once

#include <cstdint>

// Mutes sound when it is on, and unmutes it when muted.
void ToggleSound();
// For the key-down being delivered: M (without Ctrl or Alt, not a repeat, no edit field taking typing)
// switches sound; true when it did.
bool HandleSoundKey(int32_t key);
