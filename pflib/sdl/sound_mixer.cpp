// Opening the audio device off the main thread, loading sounds into mixable form, playing them; the
// backend's sound entry points.
#include "pflib/sdl/sound_mixer.h"

#include "pflib/backend.h"
#include "pflib/ogg_decode.h"
#include "pflib/sdl/browser.h"

#include <algorithm>
#include <chrono>
#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif
#include <utility>
#include <vector>

namespace sdlbackend {

namespace {

#if !defined(__EMSCRIPTEN__)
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
#else
void QuietAlsa() {} // a browser has no ALSA
#endif

// Brings decoded frames to the mixer's rate, taking them over when they are at it already; SDL's audio
// stream does the resampling.
bool ToMixRate(oggsound::DecodedSound& decoded, MixSound& sound) {
    sound.channels = decoded.channels;
    if (decoded.rate == VoiceMixer::kRate) {
        sound.samples = std::move(decoded.samples);
        return true;
    }
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, Uint8(decoded.channels), int(decoded.rate),
                                                 AUDIO_F32SYS, Uint8(decoded.channels), VoiceMixer::kRate);
    if (!stream) {
        return false;
    }
    // SDL's resampler holds back its last few hundred frames even when flushed: silence pushes them out,
    // and the result is cut to the length the sound has at the new rate.
    const std::vector<float> tail(size_t(2048 * decoded.channels), 0.0f);
    const size_t frames = size_t(double(decoded.Frames()) * VoiceMixer::kRate / double(decoded.rate));
    bool ok = SDL_AudioStreamPut(stream, decoded.samples.data(),
                                 int(decoded.samples.size() * sizeof(float))) == 0 &&
              SDL_AudioStreamPut(stream, tail.data(), int(tail.size() * sizeof(float))) == 0 &&
              SDL_AudioStreamFlush(stream) == 0;
    float chunk[4096];
    while (ok) {
        const int got = SDL_AudioStreamGet(stream, chunk, int(sizeof chunk));
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        sound.samples.insert(sound.samples.end(), chunk, chunk + size_t(got) / sizeof(float));
    }
    sound.samples.resize(std::min(sound.samples.size(), frames * size_t(sound.channels)));
    SDL_FreeAudioStream(stream);
    return ok && !sound.samples.empty();
}

} // namespace

SoundMixer& SoundMixer::Instance() {
    static auto* mixer = new SoundMixer();
    return *mixer;
}

void SoundMixer::Open() {
    if (!mOpen && !mOpening) {
        StartOpening();
    }
}

void SoundMixer::StartOpening() {
    WaitUntilSettled();
    mLastTry = mClock();
    mOpening = true;
    if (!kThreads) {
        OpenDevice();
        return;
    }
    // An SDL thread: SDL frees what it keeps per thread (its error text) when the thread ends.
    mOpener = SDL_CreateThread(
        [](void* self) {
            static_cast<SoundMixer*>(self)->OpenDevice();
            return 0;
        },
        "audio open", this);
    if (!mOpener) {
        OpenDevice();
    }
}

void SoundMixer::OpenDevice() {
    if (!mAudioStarted) {
        QuietAlsa();
        mAudioStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    if (mAudioStarted) {
        SDL_AudioSpec wanted{};
        wanted.freq = VoiceMixer::kRate;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = 2;
        // 1024 frames at 48 kHz: a click is heard within about 21 ms, without underruns on slow machines.
        wanted.samples = 1024;
        wanted.callback = &SoundMixer::Fill;
        wanted.userdata = this;
        SDL_AudioSpec got{};
        PrepareBrowserSound(wanted.freq);
        // No changes allowed: SDL converts to whatever the hardware takes.
        const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
        if (device != 0) {
            SDL_PauseAudioDevice(device, 0);
            mDevice = device;
            mOpen = true;
        }
    }
    mOpening = false;
}

bool SoundMixer::WaitUntilSettled() {
    if (mOpener) {
        SDL_WaitThread(mOpener, nullptr);
        mOpener = nullptr;
    }
    return mOpen;
}

void SoundMixer::CloseNow() {
    WaitUntilSettled();
    if (mDevice != 0) {
        SDL_CloseAudioDevice(mDevice);
        mDevice = 0;
    }
    mOpen = false;
    if (mAudioStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mAudioStarted = false;
    }
}

bool SoundMixer::Close() {
    mMixer.StopAll();
    if (!mOpener && mDevice == 0 && !mAudioStarted) {
        return true;
    }
    if (!kThreads) {
        CloseNow(); // a browser's audio never hangs on a sound server
        return true;
    }
    // Closed on a thread of its own, which the game leaves behind when the sound server holds it.
    struct CloseJob {
        SoundMixer* mixer = nullptr;
        std::mutex lock;
        std::condition_variable done;
        bool closed = false;
    };
    static CloseJob* held = nullptr; // a close still held by the sound server: kept for its thread
    if (held) {
        return false;
    }
    auto* job = new CloseJob();
    job->mixer = this;
    SDL_Thread* closer = SDL_CreateThread(
        [](void* data) {
            auto* job = static_cast<CloseJob*>(data);
            job->mixer->CloseNow();
            std::lock_guard<std::mutex> hold(job->lock);
            job->closed = true;
            job->done.notify_all();
            return 0;
        },
        "audio close", job);
    if (!closer) {
        delete job;
        CloseNow();
        return true;
    }
    bool closed = false;
    {
        std::unique_lock<std::mutex> hold(job->lock);
        closed =
            job->done.wait_for(hold, std::chrono::milliseconds(kCloseWaitMs), [job] { return job->closed; });
    }
    if (!closed) {
        held = job;
        SDL_DetachThread(closer);
        return false;
    }
    SDL_WaitThread(closer, nullptr);
    delete job;
    return true;
}

void SoundMixer::Fill(void* self, Uint8* stream, int length) {
    static_cast<SoundMixer*>(self)->mMixer.Mix(reinterpret_cast<float*>(stream),
                                               size_t(length) / (2 * sizeof(float)));
}

void* SoundMixer::Load(const uint8_t* bytes, size_t size) {
    oggsound::DecodedSound decoded;
    if (!oggsound::DecodeOggVorbis(bytes, size, decoded)) {
        return nullptr;
    }
    auto* sound = new MixSound();
    if (!ToMixRate(decoded, *sound)) {
        delete sound;
        return nullptr;
    }
    return sound;
}

void SoundMixer::Free(void* sound) {
    // Safe after Close too: sounds held by statics are freed last, at exit.
    if (sound) {
        mMixer.Stop(static_cast<MixSound*>(sound));
        delete static_cast<MixSound*>(sound);
    }
}

int SoundMixer::Play(void* sound, float left, float right) {
    if (!sound) {
        return -1;
    }
    if (mOpen && SDL_GetAudioDeviceStatus(mDevice) == SDL_AUDIO_STOPPED) {
        // The device went away (unplugged, server gone): close it and try again later.
        SDL_CloseAudioDevice(mDevice);
        mDevice = 0;
        mOpen = false;
        mMixer.StopAll();
    }
    if (!mOpen) {
        if (!mOpening && mClock() - mLastTry >= kRetryMs) {
            StartOpening();
        }
        if (!mOpening) {
            mMixer.StopAll(); // sounds handed over while an attempt failed never play later
            return -1;
        }
    }
    return mMixer.Play(static_cast<MixSound*>(sound), left, right);
}

} // namespace sdlbackend

void* pfbackend::LoadSound(const uint8_t* bytes, size_t size, const char* /*name*/) {
    return sdlbackend::SoundMixer::Instance().Load(bytes, size);
}

void pfbackend::FreeSound(void* sound) {
    sdlbackend::SoundMixer::Instance().Free(sound);
}

int pfbackend::PlaySound(void* sound) {
    return sdlbackend::SoundMixer::Instance().Play(sound);
}

int pfbackend::PlaySoundPanned(void* sound, float pan) {
    float left = 1.0f;
    float right = 1.0f;
    sdlbackend::VoiceMixer::PanGains(pan, left, right);
    return sdlbackend::SoundMixer::Instance().Play(sound, left, right);
}

void pfbackend::SetSoundMuted(bool muted) {
    sdlbackend::SoundMixer::Instance().Mixer().SetMuted(muted);
}
