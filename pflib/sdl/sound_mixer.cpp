// Opening the mixer, decoding and playing sounds; the backend's sound entry points.
#include "pflib/sdl/sound_mixer.h"

#include "pflib/backend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstring>
#include <dlfcn.h>

namespace sdlbackend {

namespace {

using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA tells stderr, in many lines, that a machine has no sound card; the game just stays silent. SDL
// loads the same library later and finds the handler set. The library stays loaded for that.
void QuietAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) {
        return;
    }
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        set(&IgnoreAlsaError);
    }
}

} // namespace

SoundMixer& SoundMixer::Instance() {
    static auto* mixer = new SoundMixer();
    return *mixer;
}

bool SoundMixer::Open() {
    if (mOpen) {
        return true;
    }
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    // 1024 frames at 44.1 kHz: a click is heard within about 25 ms, without underruns on slow machines.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    mOpen = true;
    return true;
}

void SoundMixer::Close() {
    if (!mOpen) {
        return;
    }
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mOpen = false;
}

void* SoundMixer::Load(const uint8_t* bytes, size_t size) {
    // Only Ogg: the mixer would also take other formats, which are not game data.
    if (!mOpen || !bytes || size < 4 || size > 0x7fffffff || std::memcmp(bytes, "OggS", 4) != 0) {
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, int(size));
    if (!rw) {
        return nullptr;
    }
    return Mix_LoadWAV_RW(rw, 1);
}

void SoundMixer::Free(void* chunk) {
    // Safe after Close too: chunks held by statics are freed last, at exit.
    if (chunk) {
        Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
    }
}

int SoundMixer::Play(void* chunk) {
    if (!mOpen || !chunk) {
        return -1;
    }
    auto* sound = static_cast<Mix_Chunk*>(chunk);
    int channel = Mix_PlayChannel(-1, sound, 0);
    if (channel < 0) {
        const int oldest = Mix_GroupOldest(-1);
        if (oldest >= 0) {
            Mix_HaltChannel(oldest);
            channel = Mix_PlayChannel(oldest, sound, 0);
        }
    }
    return channel;
}

} // namespace sdlbackend

void* pfbackend::LoadSound(const uint8_t* bytes, size_t size, const char* /*name*/) {
    return sdlbackend::SoundMixer::Instance().Load(bytes, size);
}

void pfbackend::FreeSound(void* chunk) {
    sdlbackend::SoundMixer::Instance().Free(chunk);
}

int pfbackend::PlaySound(void* chunk) {
    return sdlbackend::SoundMixer::Instance().Play(chunk);
}
