// Keys that work on every screen: Ctrl+N starts a new game, Ctrl+Q quits, F1 shows the help.
#pragma once

#include <cstdint>

// For the key-down being delivered; true when it was a shortcut. A held key's repeats are none, and a
// focused edit field keeps every key but Ctrl+Q.
bool HandleShortcutKey(int32_t key);
