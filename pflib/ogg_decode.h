// Decoding a vetted Ogg Vorbis file from memory into float samples, bounded in length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace oggsound {

// Far beyond any sound of the game (the longest lasts half a second), far below what would hurt.
constexpr double kMaxSeconds = 8.0;

struct DecodedSound {
    int channels = 0;
    long rate = 0;
    std::vector<float> samples; // interleaved frames, each sample within -1 to 1
    size_t Frames() const { return channels ? samples.size() / size_t(channels) : 0; }
};

// False, with sound empty, for anything CheckOggVorbis refuses, a stream libvorbis cannot decode to its
// end, no samples at all, or more than kMaxSeconds of them.
bool DecodeOggVorbis(const uint8_t* bytes, size_t size, DecodedSound& sound);

} // namespace oggsound
