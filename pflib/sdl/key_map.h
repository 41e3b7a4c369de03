// Which key codes the game sees for the keys of the keyboard.
#pragma once

#include <SDL2/SDL_keycode.h>

#include <cstdint>

namespace sdlbackend {

// The game's code for an SDL key, or 0 when the game is not told of that key. Codes follow the
// TEvent::EKey numbering (letters as capitals, digits as themselves, function keys from 112, the
// modifiers left and right apart); punctuation is left out, as its SDL codes would collide with the
// arrows and Delete ('.' is 46).
int32_t MapKey(SDL_Keycode key);

} // namespace sdlbackend
