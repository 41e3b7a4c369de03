// Raw read access to files by name relative to the data folder.
#include "app/pflib.h"

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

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
    FILE* file = std::fopen(Resolve(name).c_str(), "rb");
    if (!file) {
        return false;
    }
    // A folder opens on Linux but reads fail and its size means nothing: only plain files count.
    struct stat info {};
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fclose(file);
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
    // An absolute name stays as it is, so tools can read files given to them by path.
    return (std::filesystem::path(DataRoot()) / name.std()).string();
}
