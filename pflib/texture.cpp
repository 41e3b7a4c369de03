// The texture cache: one decoded, uploaded image per file while any handle to it lives.
#include "app/pflib.h"
#include "pflib/backend.h"
#include "pflib/png_decode.h"
#include "pflib/read_file.h"

#include <string>
#include <unordered_map>

namespace {

// Keyed by resolved path, so a test that moves the data root never gets another folder's image.
// Never destroyed: handles held by other statics may go after this file's statics at exit.
std::unordered_map<std::string, std::weak_ptr<TTexture>>& Cache() {
    static auto* cache = new std::unordered_map<std::string, std::weak_ptr<TTexture>>();
    return *cache;
}

} // namespace

TTexture::TTexture(const str& name, uint32_t width, uint32_t height, uint32_t handle)
    : mName(name), mWidth(width), mHeight(height), mHandle(handle) {}

TTexture::~TTexture() {
    pfbackend::FreeTexture(mHandle);
    auto& cache = Cache();
    auto entry = cache.find(TFile::Resolve(mName));
    if (entry != cache.end() && entry->second.expired()) {
        cache.erase(entry);
    }
}

TTextureRef TTexture::Get(const str& name, uint32_t /*flags*/) {
    if (name.empty()) {
        return TTextureRef();
    }
    auto& cache = Cache();
    const std::string key = TFile::Resolve(name);
    auto entry = cache.find(key);
    if (entry != cache.end()) {
        if (TTextureRef live = entry->second.lock()) {
            return live;
        }
    }
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> rgba;
    uint32_t width = 0;
    uint32_t height = 0;
    // A failure is not cached: the file may be put in place later.
    if (!pfcommon::ReadWholeFile(name, bytes) ||
        !DecodePng(bytes.data(), bytes.size(), width, height, rgba)) {
        return TTextureRef();
    }
    const uint32_t handle = pfbackend::UploadTexture(width, height, rgba.data());
    pfbackend::SetTextureSource(handle, name);
    auto texture = std::make_shared<TTexture>(name, width, height, handle);
    cache[key] = texture;
    return texture;
}
