// Whether bytes are an Ogg Vorbis sound that decodes to the end, as the game's mixer needs it.
#pragma once

#include <cstddef>
#include <cstdint>

// True when the stream opens and every packet decodes (a damaged page counts as a fault).
bool DecodesAsOggVorbis(const uint8_t* bytes, size_t size);
