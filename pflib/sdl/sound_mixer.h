// The game's sounds through SDL2_mixer: Ogg Vorbis from memory, overlapping plays, and silence when
// there is no audio device.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sdlbackend {

class SoundMixer {
  public:
    static constexpr int kChannels = 16;

    static SoundMixer& Instance();

    // Opens the audio device; false (and every later play silent) when there is none.
    bool Open();
    void Close();
    bool IsOpen() const { return mOpen; }

    // Null for anything but a decodable Ogg Vorbis file, and while no device is open.
    void* Load(const uint8_t* bytes, size_t size);
    void Free(void* chunk);
    // The channel taken, or -1. With every channel busy the oldest play gives way.
    int Play(void* chunk);

  private:
    bool mOpen = false;
};

} // namespace sdlbackend
