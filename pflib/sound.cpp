// The sound cache: one decoded sound per file while any handle to it lives.
#include "app/pflib.h"
#include "pflib/backend.h"
#include "pflib/read_file.h"
#include "pflib/sound_observer.h"

#include <string>
#include <unordered_map>

namespace {

// TSound::Get goes through Lookup, which hands back the live sound for a resolved path or reads,
// decodes and caches a new one. The cache holds only weak references, so callers' handles alone
// decide how long a sound lives. When the last one goes, the destructor frees the backend chunk
// and removes the cache entry.
pfcommon::SoundGetObserver gObserver = nullptr;
bool gMuted = false;

// Keyed by resolved path; never destroyed, as handles may outlive this file's statics at exit.
std::unordered_map<std::string, std::weak_ptr<TSound>>& Cache() {
    static auto* cache = new std::unordered_map<std::string, std::weak_ptr<TSound>>();
    return *cache;
}

TSoundRef Lookup(const str& name) {
    if (name.empty()) {
        return TSoundRef();
    }
    auto& cache = Cache();
    const std::string key = TFile::Resolve(name);
    auto entry = cache.find(key);
    if (entry != cache.end()) {
        // An entry may outlast its sound; lock() then gives null, and the code below loads afresh
        // and overwrites it.
        if (TSoundRef live = entry->second.lock()) {
            return live;
        }
    }
    std::vector<uint8_t> bytes;
    // A missing, empty or undecodable file leaves nothing in the cache, so the next request tries
    // again.
    if (!pfcommon::ReadWholeFile(name, bytes) || bytes.empty()) {
        return TSoundRef();
    }
    void* chunk = pfbackend::LoadSound(bytes.data(), bytes.size(), name.c_str());
    if (!chunk) {
        return TSoundRef();
    }
    auto sound = std::make_shared<TSound>(name, chunk);
    cache[key] = sound;
    return sound;
}

} // namespace

namespace pfcommon {

void SetSoundGetObserver(SoundGetObserver observer) {
    gObserver = observer;
}

} // namespace pfcommon

TSound::TSound(const str& name, void* chunk) : mName(name), mChunk(chunk) {}

TSound::~TSound() {
    if (mChunk) {
        pfbackend::FreeSound(mChunk);
    }
    auto& cache = Cache();
    auto entry = cache.find(TFile::Resolve(mName));
    // The strong count is already zero here, so this sound's own entry reads as expired. An entry
    // that a live sound holds under the same key stays.
    if (entry != cache.end() && entry->second.expired()) {
        cache.erase(entry);
    }
}

TSoundRef TSound::Get(const str& name, bool /*loadNow*/, int /*group*/) {
    TSoundRef sound = Lookup(name);
    // Told after the lookup, with the name as asked for rather than the resolved path, and for
    // cache hits too.
    if (gObserver) {
        gObserver(name.c_str(), sound != nullptr);
    }
    return sound;
}

void TSound::SetMuted(bool muted) {
    gMuted = muted;
    pfbackend::SetSoundMuted(muted);
}

bool TSound::IsMuted() {
    return gMuted;
}

TSoundInstance TSound::Play(bool /*loop*/) {
    TSoundInstance instance;
    if (mChunk) {
        instance.channel = pfbackend::PlaySound(mChunk);
    }
    return instance;
}

TSoundInstance TSound::PlayPanned(float pan) {
    TSoundInstance instance;
    if (mChunk) {
        instance.channel = pfbackend::PlaySoundPanned(mChunk, pan);
    }
    return instance;
}
