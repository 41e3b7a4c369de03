// Reading a whole data file into memory, for the texture and sound caches.
#include "pflib/read_file.h"

namespace pfcommon {

bool ReadWholeFile(const str& name, std::vector<uint8_t>& bytes) {
    bytes.clear();
    TFile file;
    if (!file.Open(name, TFile::kRead) || !file.Seek(0, TFile::kSeekEnd)) {
        return false;
    }
    const int64_t size = file.Tell();
    // One Read takes at most 4 GiB; no image or sound of the game comes near that.
    if (size < 0 || size > int64_t(UINT32_MAX) || !file.Seek(0, TFile::kSeekBegin)) {
        return false;
    }
    bytes.resize(static_cast<size_t>(size));
    if (size > 0 && file.Read(bytes.data(), static_cast<uint32_t>(size)) != uint32_t(size)) {
        bytes.clear();
        return false;
    }
    return true;
}

} // namespace pfcommon
