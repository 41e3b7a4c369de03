// Raw read access to files by name relative to the data folder.
#include "app/pflib.h"
#include "pflib/data_file.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace {

std::string& DataRoot() {
    // Never destroyed: files may still be opened while other statics go down at exit.
    static std::string* root = new std::string(".");
    return *root;
}

FILE* AsFile(void* handle) {
    return static_cast<FILE*>(handle);
}

} // namespace

TFile::~TFile() {
    Close();
}

bool TFile::Open(const str& name, int mode) {
    Close();
    if (mode != kRead || name.empty()) {
        return false;
    }
    // Only plain files inside the data folder, within their kind's size: see data_file.h.
    int64_t size = 0;
    const int fd = pfcommon::OpenDataFile(name, size);
    if (fd < 0) {
        return false;
    }
    FILE* file = fdopen(fd, "rb");
    if (!file) {
        close(fd);
        return false;
    }
    mHandle = file;
    return true;
}

void TFile::Close() {
    if (mHandle) {
        std::fclose(AsFile(mHandle));
        mHandle = nullptr;
    }
}

bool TFile::Seek(int64_t offset, int origin) {
    if (!mHandle) {
        return false;
    }
    int whence = SEEK_SET;
    switch (origin) {
    case kSeekBegin:
        whence = SEEK_SET;
        break;
    case kSeekCurrent:
        whence = SEEK_CUR;
        break;
    case kSeekEnd:
        whence = SEEK_END;
        break;
    default:
        return false;
    }
    return fseeko(AsFile(mHandle), static_cast<off_t>(offset), whence) == 0;
}

int64_t TFile::Tell() const {
    if (!mHandle) {
        return -1;
    }
    return static_cast<int64_t>(ftello(AsFile(mHandle)));
}

uint32_t TFile::Read(void* buffer, uint32_t count) {
    if (!mHandle || !buffer || count == 0) {
        return 0;
    }
    return static_cast<uint32_t>(std::fread(buffer, 1, count, AsFile(mHandle)));
}

void TFile::SetDataRoot(const std::string& folder) {
    DataRoot() = folder.empty() ? std::string(".") : folder;
}

const std::string& TFile::GetDataRoot() {
    return DataRoot();
}

std::string TFile::Resolve(const str& name) {
    // Open refuses absolute names; here they stay as they are, so a cache key never names another file.
    return (std::filesystem::path(DataRoot()) / name.std()).string();
}
