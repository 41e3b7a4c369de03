// Handing the start-up's freed heap back to the system once the game is on screen.
#pragma once

namespace sdlbackend {

// Call after every presented frame; acts once, after the first frames.
void ReleaseStartupHeap();

} // namespace sdlbackend
