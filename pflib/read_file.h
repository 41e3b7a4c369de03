// Reading a whole data file into memory, for the texture and sound caches.
#pragma once

#include "app/pflib.h"

#include <cstdint>
#include <vector>

namespace pfcommon {

// False when the file is refused by the guarded open (data_file.h), unreadable, or too large for the memory
// left; bytes is then empty. Never throws.
bool ReadWholeFile(const str& name, std::vector<uint8_t>& bytes);

} // namespace pfcommon
