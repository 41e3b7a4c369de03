// The game's sounds on SDL's own audio device: Ogg Vorbis decoded once at load, mixed by VoiceMixer in
// the device's callback. The device opens on a thread of its own, so the window never waits for it;
// without a device (or after losing it) every play is silent, and the next sound a few seconds later
// tries to open one again.
#pragma once

#include "pflib/sdl/voice_mixer.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace sdlbackend {

class SoundMixer {
  public:
    static constexpr int kChannels = VoiceMixer::kVoices;

    static SoundMixer& Instance();

    // Starts opening the audio device and returns at once.
    void Open();
    // Waits for an opening in flight to end; whether a device is open then.
    bool WaitUntilSettled();
    // Closes the device (waiting for an opening in flight first). Sounds stay loaded.
    void Close();
    bool IsOpen() const { return mOpen.load(); }

    // Null for anything but a vetted, decodable Ogg Vorbis file. Works with or without a device.
    void* Load(const uint8_t* bytes, size_t size);
    void Free(void* sound);
    // The voice taken, or -1 when nothing plays (no device yet or any more).
    int Play(void* sound);

    VoiceMixer& Mixer() { return mMixer; }

  private:
    void StartOpening();
    void OpenDevice();
    static void Fill(void* self, Uint8* stream, int length);

    VoiceMixer mMixer;
    SDL_Thread* mOpener = nullptr;
    std::atomic<bool> mOpening = false;
    std::atomic<bool> mOpen = false;
    std::atomic<SDL_AudioDeviceID> mDevice = 0;
    bool mAudioStarted = false; // SDL's audio subsystem, started by the opener
    uint32_t mLastTry = 0;
};

} // namespace sdlbackend
