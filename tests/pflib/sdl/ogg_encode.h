// Encoding samples to an Ogg Vorbis file in memory with libvorbisenc, for sound fixtures of any length,
// rate or channel count.
#pragma once

#include <cstdint>
#include <vector>

// interleaved holds frames of `channels` samples; the stream gets the given serial number.
std::vector<uint8_t> EncodeOggVorbis(const std::vector<float>& interleaved, int channels, long rate,
                                     int serial = 1);
