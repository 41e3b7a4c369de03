// Decoding Ogg Vorbis with libvorbisfile from a block of memory, after the file passed its check.
#include "pflib/ogg_decode.h"

#include "pflib/ogg_check.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace oggsound {

namespace {

struct MemoryStream {
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    size_t at = 0;
};

size_t ReadMemory(void* out, size_t unit, size_t count, void* source) {
    auto* stream = static_cast<MemoryStream*>(source);
    if (unit == 0) {
        return 0;
    }
    const size_t taken = std::min(count, (stream->size - stream->at) / unit);
    std::memcpy(out, stream->bytes + stream->at, taken * unit);
    stream->at += taken * unit;
    return taken;
}

// No seek: the stream is read once from its start, so libvorbisfile never goes looking for other links.
const ov_callbacks kMemoryCallbacks = {ReadMemory, nullptr, nullptr, nullptr};

} // namespace

bool DecodeOggVorbis(const uint8_t* bytes, size_t size, DecodedSound& sound) {
    sound = DecodedSound();
    StreamFacts facts;
    if (!CheckOggVorbis(bytes, size, facts)) {
        return false;
    }
    MemoryStream stream{bytes, size, 0};
    OggVorbis_File file;
    if (ov_open_callbacks(&stream, &file, nullptr, 0, kMemoryCallbacks) != 0) {
        return false; // libvorbisfile has cleared what it opened
    }
    const vorbis_info* info = ov_info(&file, -1);
    bool ok = info && info->channels == facts.channels && info->rate == facts.rate;
    const size_t maxFrames = size_t(kMaxSeconds * double(facts.rate));
    while (ok) {
        float** channels = nullptr;
        int link = 0;
        const long got = ov_read_float(&file, &channels, 1024, &link);
        if (got == 0) {
            break;
        }
        if (got < 0 || link != 0 || sound.samples.size() / size_t(facts.channels) + size_t(got) > maxFrames) {
            ok = false;
            break;
        }
        for (long i = 0; i < got; ++i) {
            for (int c = 0; c < facts.channels; ++c) {
                const float value = channels[c][i];
                // A crafted floor can make infinities or NaN; they would poison the mix.
                sound.samples.push_back(std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f);
            }
        }
    }
    ov_clear(&file);
    if (!ok || sound.samples.empty()) {
        sound = DecodedSound();
        return false;
    }
    sound.channels = facts.channels;
    sound.rate = facts.rate;
    return true;
}

} // namespace oggsound
