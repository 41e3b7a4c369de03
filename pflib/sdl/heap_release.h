// Handing freed heap back to the system: once the game is on screen, and after play's bursts.
#pragma once

namespace sdlbackend {

// Call after every presented frame: trims after the first two, then whenever the resident memory has grown
// by a mebibyte since the last trim (looked at no more than once a second).
void ReleaseFreedHeap();

} // namespace sdlbackend
