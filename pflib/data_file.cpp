// The guarded open of data files: no blocking, plain files only, a size cap per kind, names kept inside.
#include "pflib/data_file.h"

#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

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
    int fd = -1;
    do {
        fd = open(TFile::Resolve(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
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
