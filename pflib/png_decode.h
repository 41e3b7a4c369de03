// Shared PNG decoding (libpng, png_decode.cpp), used by both backends so that the headless one reports real
// sizes, and by the data checker.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Silent; refuses files cut short, with a bad checksum, or larger than png_limits.h allows. False for
// anything that is not a decodable image; the output is RGBA8, rows top to bottom.
bool DecodePng(const uint8_t* bytes, size_t size, uint32_t& width, uint32_t& height,
               std::vector<uint8_t>& rgba);
