// Reading a whole data file into memory, for the texture and sound caches.
#pragma once

#include "app/pflib.h"

#include <cstdint>
#include <vector>

namespace pfcommon {

// False when the file is missing, unreadable or too large to hold; bytes is then empty.
bool ReadWholeFile(const str& name, std::vector<uint8_t>& bytes);

} // namespace pfcommon
