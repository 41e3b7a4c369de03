// The headless side of the backend contract: nothing uploaded, nothing heard, every frame drawn.
#include "pflib/backend.h"
#include "pflib/headless/state.h"
#include "pflib/ogg_check.h"
#include "pflib/sound_observer.h"

namespace {

// What a headless "sound" is: its name, so plays can be recorded by name.
struct SoundToken {
    std::string name;
};

void NoteSoundGet(const char* name, bool found) {
    headless::SoundRecord record;
    record.kind = headless::SoundRecord::kGet;
    record.name = name ? name : "";
    record.found = found;
    headless::GetState().sounds.push_back(record);
}

// Every program that asks for a sound links this file (it defines LoadSound), so the hook is always set.
const bool kObserverSet = (pfcommon::SetSoundGetObserver(NoteSoundGet), true);

} // namespace

namespace pfbackend {

uint32_t UploadTexture(uint32_t /*width*/, uint32_t /*height*/, const uint8_t* /*rgba*/) {
    ++headless::GetState().liveTextures;
    return 0;
}

void FreeTexture(uint32_t /*handle*/) {
    --headless::GetState().liveTextures;
}

void SetTextureSource(uint32_t /*handle*/, const str& /*name*/) {}

void* LoadSound(const uint8_t* bytes, size_t size, const char* name) {
    (void)kObserverSet;
    // Nothing is decoded here, but a file is a sound only if the game's own check passes it.
    oggsound::StreamFacts facts;
    if (!oggsound::CheckOggVorbis(bytes, size, facts)) {
        return nullptr;
    }
    ++headless::GetState().liveSounds;
    return new SoundToken{name ? name : ""};
}

void FreeSound(void* chunk) {
    if (chunk) {
        --headless::GetState().liveSounds;
        delete static_cast<SoundToken*>(chunk);
    }
}

int PlaySoundPanned(void* chunk, float pan) {
    if (!chunk) {
        return -1;
    }
    headless::SoundRecord record;
    record.kind = headless::SoundRecord::kPlay;
    record.name = static_cast<SoundToken*>(chunk)->name;
    record.found = true;
    record.pan = pan;
    headless::GetState().sounds.push_back(record);
    // No audio device: nothing takes a channel.
    return -1;
}

int PlaySound(void* chunk) {
    return PlaySoundPanned(chunk, 0.0f);
}

// Nothing sounds here; TSound::IsMuted tells tests the state.
void SetSoundMuted(bool /*muted*/) {}

bool IsDrawEvent(const TEvent& /*event*/) {
    return true;
}

void PresentFrame() {
    ++headless::GetState().frames;
}

bool PictureSeen() {
    return true;
}

} // namespace pfbackend
