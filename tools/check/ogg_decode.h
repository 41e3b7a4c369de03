// Whether bytes are an Ogg Vorbis sound the game plays: vetted, decodable to its end, not overlong.
#pragma once

#include <cstddef>
#include <cstdint>

// True when the stream opens and every packet decodes (a damaged page counts as a fault).
bool DecodesAsOggVorbis(const uint8_t* bytes, size_t size);
