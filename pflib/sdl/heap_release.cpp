// Handing freed heap back to the system: once the game is on screen, and after play's bursts.
#include "pflib/sdl/heap_release.h"

#if defined(__linux__)
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#endif

namespace sdlbackend {

#if defined(__linux__)
namespace {

// Resident pages, from /proc (0 when it cannot be read).
long ResidentPages() {
    const int fd = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return 0;
    }
    char text[128];
    const ssize_t got = read(fd, text, sizeof text - 1);
    close(fd);
    if (got <= 0) {
        return 0;
    }
    text[got] = '\0';
    char* end = nullptr;
    std::strtol(text, &end, 10); // the whole size, then the resident part
    return std::strtol(end, nullptr, 10);
}

} // namespace
#endif

void ReleaseFreedHeap() {
    // Decoded images, file buffers and the driver's set-up are freed by the time two frames are shown, and
    // the driver's first draws of each new kind (a software driver compiles its shaders then, with several
    // MiB of scratch) free theirs too, but the allocator keeps those pages (in every thread's arena) for
    // reuse that never comes: RSS would grow by 6-7 MiB over a first game. A look at most once a second
    // costs one small read and the allocator's count; a trim follows a burst only: when the resident size
    // has grown by a mebibyte since the last trim, or as much has been freed since (a burst's memory is
    // often freed after the trim that its growth set off, and freeing does not grow the resident size).
    // A browser's heap is one array that never shrinks: nothing to hand back.
#if defined(__linux__)
    constexpr auto kBetweenLooks = std::chrono::seconds(1);
    constexpr long kGrowthBytes = 1L << 20;
    static int turns = 0;
    static long pagesAfterTrim = 0;
    static size_t leastFree = 0; // the fewest free bytes the allocator held at a look since the last trim
    static std::chrono::steady_clock::time_point lastLook;
    const auto now = std::chrono::steady_clock::now();
    if (turns < 2 && ++turns < 2) {
        return;
    }
    const bool first = pagesAfterTrim == 0;
    if (!first && now - lastLook < kBetweenLooks) {
        return;
    }
    lastLook = now;
    const size_t freeBytes = mallinfo2().fordblks;
    leastFree = std::min(leastFree, freeBytes);
    if (first || freeBytes > leastFree + kGrowthBytes ||
        ResidentPages() > pagesAfterTrim + kGrowthBytes / sysconf(_SC_PAGESIZE)) {
        malloc_trim(0);
        pagesAfterTrim = std::max(ResidentPages(), 1L); // 1: trimmed, even where /proc cannot be read
        leastFree = mallinfo2().fordblks;
    }
#endif
}

} // namespace sdlbackend
