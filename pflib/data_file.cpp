// The guarded open of data files: no blocking, plain files only, a size cap per kind, names kept inside.
#include "pflib/data_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <linux/openat2.h>
#include <sys/syscall.h>
#endif

namespace pfcommon {

namespace {

bool EndsWith(std::string_view text, std::string_view tail) {
    if (text.size() < tail.size()) {
        return false;
    }
    for (size_t i = 0; i < tail.size(); ++i) {
        char c = text[text.size() - tail.size() + i];
        if (c >= 'A' && c <= 'Z') {
            c = char(c - 'A' + 'a');
        }
        if (c != tail[i]) {
            return false;
        }
    }
    return true;
}

// Opens the file when its resolved path stays inside the data folder: a link inside that points elsewhere
// is refused (installed data has none). The kernel checks it where it can (openat2 beneath the folder);
// elsewhere the resolved paths are compared.
int OpenBeneath(const str& name, int flags) {
    int fd = -1;
#if defined(__linux__) && defined(SYS_openat2)
    const int dir = open(TFile::GetDataRoot().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        open_how how{};
        how.flags = uint64_t(flags);
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
        do {
            fd = int(syscall(SYS_openat2, dir, name.c_str(), &how, sizeof how));
        } while (fd < 0 && errno == EINTR);
        const int error = errno;
        close(dir);
        if (fd >= 0 || (error != ENOSYS && error != EPERM)) {
            errno = error;
            return fd;
        }
    }
#endif
    do {
        fd = open(TFile::Resolve(name).c_str(), flags);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return -1;
    }
    char folder[PATH_MAX];
    char file[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = readlink(link.c_str(), file, sizeof file - 1);
    if (!realpath(TFile::GetDataRoot().c_str(), folder) || length <= 0) {
        return fd; // nothing to compare with: the names were checked already
    }
    file[length] = '\0';
    const std::string_view inside(folder);
    const std::string_view path(file, size_t(length));
    if (path.substr(0, inside.size()) != inside ||
        (path.size() > inside.size() && inside != "/" && path[inside.size()] != '/')) {
        close(fd);
        return -1;
    }
    return fd;
}

} // namespace

FileKind KindOfName(const str& name) {
    const std::string_view text(name.c_str());
    if (EndsWith(text, ".png")) {
        return FileKind::kImage;
    }
    if (EndsWith(text, ".ogg")) {
        return FileKind::kSound;
    }
    return FileKind::kText;
}

int64_t SizeCap(FileKind kind) {
    // A menu file of many thousands of controls stays far below the text cap; the menus cap what they
    // keep of it.
    switch (kind) {
    case FileKind::kImage:
        return int64_t(32) << 20;
    case FileKind::kSound:
        return int64_t(16) << 20;
    case FileKind::kText:
        break;
    }
    return int64_t(16) << 20;
}

bool IsDataName(const str& name) {
    const std::string_view text(name.c_str());
    if (text.empty() || text.front() == '/') {
        return false;
    }
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('/', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        if (text.substr(start, end - start) == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

int OpenDataFile(const str& name, int64_t& size) {
    size = -1;
    if (!IsDataName(name)) {
        return -1;
    }
    // Non-blocking, so a FIFO in a file's place opens at once (and is then refused as not a plain file).
    const int fd = OpenBeneath(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return -1;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
        int64_t(info.st_size) > SizeCap(KindOfName(name))) {
        close(fd);
        return -1;
    }
    size = int64_t(info.st_size);
    return fd;
}

} // namespace pfcommon
