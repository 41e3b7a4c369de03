// Writes an RGBA8 image as PNG with libpng.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Rows top to bottom. False with a message in error when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error);
