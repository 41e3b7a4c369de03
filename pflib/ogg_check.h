// Vetting an Ogg Vorbis file before libvorbis decodes it: container, headers and the header values the
// decoder trusts.
#pragma once

#include <cstddef>
#include <cstdint>

namespace oggsound {

// What the game accepts of a sound file.
struct StreamFacts {
    int channels = 0;
    long rate = 0;
};

// True when the bytes are one logical Ogg stream with intact pages (no bad CRC, no gap, no second
// stream) whose three Vorbis headers parse and hold only values the decoder can work with: mono or
// stereo, 8 to 192 kHz, no zero-sized codebooks, no repeated floor points, no partitions wider than
// their codebooks allow. A file that fails here never reaches libvorbis.
bool CheckOggVorbis(const uint8_t* bytes, size_t size, StreamFacts& facts);

} // namespace oggsound
