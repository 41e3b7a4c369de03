// The game's sounds on SDL's own audio device: Ogg Vorbis decoded once at load, mixed by VoiceMixer in
// the device's callback. The device opens on a thread of its own, so the window never waits for it;
// without a device (or after losing it) every play is silent, and the next sound a few seconds later
// tries to open one again.
#pragma once

#include "pflib/sdl/voice_mixer.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace sdlbackend {

class SoundMixer {
  public:
    static constexpr int kChannels = VoiceMixer::kVoices;

    static SoundMixer& Instance();

    // Starts opening the audio device and returns at once.
    void Open();
    // Waits for an opening in flight to end; whether a device is open then.
    bool WaitUntilSettled();
    // Closes the device (after an opening in flight). Sounds stay loaded. A sound server that stopped
    // answering holds SDL's audio thread, and its close with it: after kCloseWaitMs the game goes on
    // without it and false says that audio is left as it is (SDL's audio must then not be quit).
    static constexpr uint32_t kCloseWaitMs = 300;
    bool Close();
    bool IsOpen() const { return mOpen.load(); }

    // Null for anything but a vetted, decodable Ogg Vorbis file. Works with or without a device.
    void* Load(const uint8_t* bytes, size_t size);
    void Free(void* sound);
    // The voice taken, or -1 when nothing plays (no device, and none being opened). A sound played while
    // a device opens starts with it, so the first sound after a sound server's restart is heard. Each side
    // is scaled by its gain, as VoiceMixer's.
    int Play(void* sound, float left = 1.0f, float right = 1.0f);

    // The clock of the pause between tries to open a device, in milliseconds (SDL's by default); tests
    // set their own.
    using Clock = uint32_t (*)();
    void SetClock(Clock clock) { mClock = clock ? clock : &Ticks; }
    // A device that failed or went away is asked for again no sooner than this.
    static constexpr uint32_t kRetryMs = 3000;

    VoiceMixer& Mixer() { return mMixer; }

  private:
    static uint32_t Ticks() { return SDL_GetTicks(); }
    void StartOpening();
    void CloseNow();
    void OpenDevice();
    static void Fill(void* self, Uint8* stream, int length);

    VoiceMixer mMixer;
    SDL_Thread* mOpener = nullptr;
    std::atomic<bool> mOpening = false;
    std::atomic<bool> mOpen = false;
    std::atomic<SDL_AudioDeviceID> mDevice = 0;
    bool mAudioStarted = false; // SDL's audio subsystem, started by the opener
    uint32_t mLastTry = 0;
    Clock mClock = &Ticks;
};

} // namespace sdlbackend
