// Typed text as the game takes it: one Latin-1 character per typed character.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sdlbackend {

// Decodes the zero-terminated UTF-8 text into at most max Latin-1 codes and returns how many it wrote.
// Characters beyond Latin-1, control characters and malformed bytes are left out.
size_t DecodeLatin1(const char* utf8, int32_t* out, size_t max);

} // namespace sdlbackend
