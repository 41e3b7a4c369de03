// The key codes the game sees: named keys in TEvent::EKey codes, and no key posing as another.
#include "pflib/sdl/key_map.h"

#include "app/pflib.h"

#include <SDL2/SDL_keyboard.h>
#include <gtest/gtest.h>

using sdlbackend::MapKey;

namespace {

TEST(KeyMap, NamedKeysGetTheGamesCodes) {
    const struct {
        SDL_Keycode key;
        int32_t code;
    } cases[] = {
        {SDLK_BACKSPACE, TEvent::kBackspace},
        {SDLK_DELETE, TEvent::kDelete},
        {SDLK_LEFT, TEvent::kLeft},
        {SDLK_RIGHT, TEvent::kRight},
        {SDLK_UP, TEvent::kUp},
        {SDLK_DOWN, TEvent::kDown},
        {SDLK_TAB, TEvent::kTab},
        {SDLK_RETURN, TEvent::kEnter},
        {SDLK_KP_ENTER, TEvent::kEnter},
        {SDLK_ESCAPE, TEvent::kEscape},
        {SDLK_F11, TEvent::kF11},
        {SDLK_a, 'A'},
        {SDLK_z, 'Z'},
        {SDLK_0, '0'},
        {SDLK_9, '9'},
        {SDLK_SPACE, ' '},
        {SDLK_F1, 112},
        {SDLK_F12, 123},
        {SDLK_HOME, TEvent::kHome},
        {SDLK_END, TEvent::kEnd},
        {SDLK_LSHIFT, TEvent::kShiftLeft},
        {SDLK_RSHIFT, TEvent::kShiftRight},
        {SDLK_LCTRL, TEvent::kControlLeft},
        {SDLK_RCTRL, TEvent::kControlRight},
        {SDLK_LALT, TEvent::kAltLeft},
        {SDLK_RALT, TEvent::kAltRight},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MapKey(c.key), c.code) << SDL_GetKeyName(c.key);
    }
}

// SDL's codes of these keys are the game's codes of Delete, the arrows and F11: passed on as they are,
// typing a full stop in an edit field would delete a character.
TEST(KeyMap, PunctuationIsNotReported) {
    const SDL_Keycode keys[] = {SDLK_PERIOD, SDLK_PERCENT, SDLK_AMPERSAND, SDLK_QUOTE,   SDLK_LEFTPAREN,
                                SDLK_COMMA,  SDLK_MINUS,   SDLK_SLASH,     SDLK_CAPSLOCK};
    for (SDL_Keycode key : keys) {
        EXPECT_EQ(MapKey(key), 0) << SDL_GetKeyName(key);
    }
}

TEST(KeyMap, NoTwoKeysShareACode) {
    const SDL_Keycode keys[] = {
        SDLK_BACKSPACE, SDLK_TAB,    SDLK_RETURN, SDLK_ESCAPE, SDLK_SPACE, SDLK_PAGEUP, SDLK_PAGEDOWN,
        SDLK_END,       SDLK_HOME,   SDLK_LEFT,   SDLK_UP,     SDLK_RIGHT, SDLK_DOWN,   SDLK_INSERT,
        SDLK_DELETE,    SDLK_F1,     SDLK_F11,    SDLK_F12,    SDLK_a,     SDLK_z,      SDLK_0,
        SDLK_9,         SDLK_LSHIFT, SDLK_RSHIFT, SDLK_LCTRL,  SDLK_RCTRL, SDLK_LALT,   SDLK_RALT};
    for (SDL_Keycode a : keys) {
        for (SDL_Keycode b : keys) {
            if (a != b) {
                EXPECT_NE(MapKey(a), MapKey(b)) << SDL_GetKeyName(a) << " and " << SDL_GetKeyName(b);
            }
        }
    }
}

} // namespace
