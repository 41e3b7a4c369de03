// Handing freed heap back to the system: once the game is on screen, and after play's bursts.
#include "pflib/sdl/heap_release.h"

#include <algorithm>

#if defined(__linux__)
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#endif

namespace sdlbackend {

#if defined(__linux__)
namespace {

// Resident pages, from /proc (0 when it cannot be read).
size_t ResidentPages() {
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
    const long pages = std::strtol(end, nullptr, 10);
    return pages > 0 ? size_t(pages) : 0;
}

} // namespace
#endif

bool HeapTrimRule::Due(size_t freeBytes, size_t residentBytes) {
    if (!mTrimmed) {
        return true;
    }
    mLeastFree = std::min(mLeastFree, freeBytes);
    const bool quiet = (freeBytes > mLastFree ? freeBytes - mLastFree : mLastFree - freeBytes) < kStillBytes;
    mLastFree = freeBytes;
    return freeBytes > mLeastFree + kGrowthBytes || (quiet && freeBytes > mLeastFree + kQuietBytes) ||
           residentBytes > mResidentAfterTrim + kGrowthBytes;
}

void HeapTrimRule::Trimmed(size_t freeBytes, size_t residentBytes) {
    mTrimmed = true;
    mResidentAfterTrim = residentBytes;
    mLeastFree = mLastFree = freeBytes;
}

void ReleaseFreedHeap() {
    // Decoded images, file buffers and the driver's set-up are freed by the time two frames are shown, and
    // the driver's first draws of each new kind (a software driver compiles its shaders then, with several
    // MiB of scratch) free theirs too, but the allocator keeps those pages (in every thread's arena) for
    // reuse that never comes: RSS would grow by 6-7 MiB over a first game. A look at most once a second
    // costs one small read and the allocator's count; a trim follows a burst only (a burst's memory is
    // often freed after the trim that its growth set off, and freeing does not grow the resident size;
    // and a whole game's last bursts leave about a mebibyte just under that mark, handed back once play
    // goes quiet). A browser's heap is one array that never shrinks: nothing to hand back.
#if defined(__linux__)
    constexpr auto kBetweenLooks = std::chrono::seconds(1);
    static int turns = 0;
    static HeapTrimRule rule;
    static bool looked = false;
    static std::chrono::steady_clock::time_point lastLook;
    const auto now = std::chrono::steady_clock::now();
    if (turns < 2 && ++turns < 2) {
        return;
    }
    if (looked && now - lastLook < kBetweenLooks) {
        return;
    }
    looked = true;
    lastLook = now;
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    if (rule.Due(mallinfo2().fordblks, ResidentPages() * page)) {
        malloc_trim(0);
        rule.Trimmed(mallinfo2().fordblks, ResidentPages() * page);
    }
#endif
}

} // namespace sdlbackend
