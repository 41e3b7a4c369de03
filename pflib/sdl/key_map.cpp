// Translating SDL key codes into the game's key codes.
#include "pflib/sdl/key_map.h"

#include "app/pflib.h"

namespace sdlbackend {

// Turns an SDL key code into the game's code by arithmetic for the three contiguous runs (letters,
// digits, F1 to F12) and by a switch for the rest, keeping no state.
int32_t MapKey(SDL_Keycode key) {
    // SDL names letter keys by their lowercase codes, so SDLK_d (100) gives 'A' + 3 = 68.
    if (key >= SDLK_a && key <= SDLK_z) {
        return 'A' + (key - SDLK_a);
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return key;
    }
    // SDL's codes for F13 and up do not follow on from F12, so they end in the default.
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return TEvent::kF1 + (key - SDLK_F1);
    }
    switch (key) {
    case SDLK_BACKSPACE:
        return TEvent::kBackspace;
    case SDLK_TAB:
        return TEvent::kTab;
    case SDLK_RETURN:
    // Both Enter keys give one code, so the game cannot tell them apart.
    case SDLK_KP_ENTER:
        return TEvent::kEnter;
    case SDLK_ESCAPE:
        return TEvent::kEscape;
    case SDLK_SPACE:
        return TEvent::kSpace;
    case SDLK_PAGEUP:
        return 33;
    case SDLK_PAGEDOWN:
        return 34;
    case SDLK_END:
        return TEvent::kEnd;
    case SDLK_HOME:
        return TEvent::kHome;
    case SDLK_LEFT:
        return TEvent::kLeft;
    case SDLK_UP:
        return TEvent::kUp;
    case SDLK_RIGHT:
        return TEvent::kRight;
    case SDLK_DOWN:
        return TEvent::kDown;
    case SDLK_INSERT:
        // 45 is also SDL's code for '-', which therefore must not be passed through.
        return 45;
    case SDLK_DELETE:
        return TEvent::kDelete;
    case SDLK_LSHIFT:
        return TEvent::kShiftLeft;
    case SDLK_RSHIFT:
        return TEvent::kShiftRight;
    case SDLK_LCTRL:
        return TEvent::kControlLeft;
    case SDLK_RCTRL:
        return TEvent::kControlRight;
    case SDLK_LALT:
        return TEvent::kAltLeft;
    case SDLK_RALT:
        return TEvent::kAltRight;
    // Keypad digits land here too: their SDL codes lie outside the digit range above.
    default:
        return 0;
    }
}

} // namespace sdlbackend
