// Which keys are held down: the modifiers for shortcuts and Shift+Tab, and repeats told from presses.
#pragma once

#include <cstdint>

// The frame loop notes every key event here before any receiver sees it, so every receiver of an event
// reads the same state: the key-down being delivered is already held.
class nsKeyState {
  public:
    static constexpr int32_t kKeyCount = 256;

    // Key-downs and key-ups change the state; other events do nothing.
    void Note(int32_t type, int32_t key);
    void Clear();

    // The last key-down came while its key was already held: the system's key repeat, not a press.
    bool IsRepeat() const { return repeat; }
    bool Shift() const;
    bool Control() const;
    bool Alt() const;

  private:
    bool down[kKeyCount] = {};
    bool repeat = false;
};

extern nsKeyState gKeyState;
