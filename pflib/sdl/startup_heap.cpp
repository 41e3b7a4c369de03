// Handing the start-up's freed heap back to the system once the game is on screen.
#include "pflib/sdl/startup_heap.h"

#if !defined(__EMSCRIPTEN__)
#include <malloc.h>
#endif

namespace sdlbackend {

void ReleaseStartupHeap() {
    // Decoded images, file buffers and the driver's set-up are freed by the time two frames are shown,
    // but the allocator keeps their pages (in the loading and window threads' arenas too) for reuse that
    // never comes. One trim, once: later frames allocate nothing.
    // A browser's heap is one array that never shrinks: nothing to hand back.
#if !defined(__EMSCRIPTEN__)
    static int frames = 0;
    if (frames < 2 && ++frames == 2) {
        malloc_trim(0);
    }
#endif
}

} // namespace sdlbackend
