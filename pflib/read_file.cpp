// Reading a whole data file into memory, for the texture and sound caches.
#include "pflib/read_file.h"

#include "pflib/data_file.h"

#include <cerrno>
#include <new>
#include <unistd.h>

namespace pfcommon {

bool ReadWholeFile(const str& name, std::vector<uint8_t>& bytes) {
    bytes.clear();
    int64_t size = 0;
    const int fd = OpenDataFile(name, size);
    if (fd < 0) {
        return false;
    }
    bool ok = true;
    try {
        bytes.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        ok = false; // out of memory is a file the game does without, never an abort
    }
    size_t done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // A file cut shorter after it was opened is as broken as a short one.
        ok = got > 0;
        done += ok ? size_t(got) : 0;
    }
    close(fd);
    if (!ok) {
        bytes.clear();
        bytes.shrink_to_fit();
    }
    return ok;
}

} // namespace pfcommon
