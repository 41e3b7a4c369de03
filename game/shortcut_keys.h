// Keys that work on every screen: Ctrl+N starts a new game, Ctrl+Q quits, F1 shows the help; on the
// in-game and score screens Ctrl+Z and Backspace undo a move, Ctrl+Shift+Z and Ctrl+Y redo it.
#pragma once

#include <cstdint>

// For the key-down being delivered; true when it was a shortcut. A held key's repeats are none, and a
// focused edit field keeps every key but Ctrl+Q.
bool HandleShortcutKey(int32_t key);
