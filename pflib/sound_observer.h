// A hook the headless backend uses to see every sound the game asks for, found or not.
#pragma once

namespace pfcommon {

using SoundGetObserver = void (*)(const char* name, bool found);

// Null (the default) observes nothing. The real backend never sets one.
void SetSoundGetObserver(SoundGetObserver observer);

} // namespace pfcommon
