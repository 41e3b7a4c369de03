// Keeping track of held keys from the key events.
#include "menu/key_state.h"

#include "app/pflib.h"

nsKeyState gKeyState;

void nsKeyState::Note(int32_t type, int32_t key) {
    if (type != TEvent::kKeyDown && type != TEvent::kKeyUp) {
        return;
    }
    // Codes the table does not hold are never held; they never repeat either.
    const bool known = key >= 0 && key < kKeyCount;
    if (type == TEvent::kKeyDown) {
        repeat = known && down[key];
    } else {
        repeat = false;
    }
    if (known) {
        down[key] = type == TEvent::kKeyDown;
    }
}

void nsKeyState::Clear() {
    *this = nsKeyState();
}

bool nsKeyState::Shift() const {
    return down[TEvent::kShiftLeft] || down[TEvent::kShiftRight];
}

bool nsKeyState::Control() const {
    return down[TEvent::kControlLeft] || down[TEvent::kControlRight];
}

bool nsKeyState::Alt() const {
    return down[TEvent::kAltLeft] || down[TEvent::kAltRight];
}
