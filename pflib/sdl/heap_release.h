// Handing freed heap back to the system: once the game is on screen, and after play's bursts.
#pragma once

namespace sdlbackend {

// Call on every frame's turn, after its present if any: trims after the first two turns, then whenever the
// resident memory has grown by a mebibyte since the last trim, or as much has been freed since (looked at
// no more than once a second).
void ReleaseFreedHeap();

} // namespace sdlbackend
