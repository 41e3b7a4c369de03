// Decoding a whole Ogg Vorbis stream from memory with libvorbisfile, the decoder the game's mixer uses.
#include "tools/check/ogg_decode.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace {

struct MemoryStream {
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    size_t at = 0;
};

size_t ReadMemory(void* out, size_t unit, size_t count, void* source) {
    auto* stream = static_cast<MemoryStream*>(source);
    const size_t wanted = unit * count;
    const size_t taken = std::min(wanted, stream->size - stream->at);
    std::memcpy(out, stream->bytes + stream->at, taken);
    stream->at += taken;
    return unit ? taken / unit : 0;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* stream = static_cast<MemoryStream*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) {
        base = ogg_int64_t(stream->at);
    } else if (whence == SEEK_END) {
        base = ogg_int64_t(stream->size);
    }
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > ogg_int64_t(stream->size)) {
        return -1;
    }
    stream->at = size_t(target);
    return 0;
}

long TellMemory(void* source) {
    return long(static_cast<MemoryStream*>(source)->at);
}

} // namespace

bool DecodesAsOggVorbis(const uint8_t* bytes, size_t size) {
    MemoryStream stream{bytes, size, 0};
    const ov_callbacks callbacks = {ReadMemory, SeekMemory, nullptr, TellMemory};
    OggVorbis_File file;
    if (ov_open_callbacks(&stream, &file, nullptr, 0, callbacks) != 0) {
        return false;
    }
    bool ok = true;
    long samples = 0;
    char buffer[4096];
    int section = 0;
    for (;;) {
        const long got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            ok = false;
            break;
        }
        samples += got;
    }
    ov_clear(&file);
    return ok && samples > 0;
}
