// Decoding a whole Ogg Vorbis stream as the game does: the engine's own check and decoder.
#include "tools/check/ogg_decode.h"

#include "pflib/ogg_decode.h"

bool DecodesAsOggVorbis(const uint8_t* bytes, size_t size) {
    oggsound::DecodedSound sound;
    return oggsound::DecodeOggVorbis(bytes, size, sound);
}
