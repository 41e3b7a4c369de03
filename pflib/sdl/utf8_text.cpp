// Decoding typed UTF-8 text into Latin-1 characters.
#include "pflib/sdl/utf8_text.h"

namespace sdlbackend {

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

size_t DecodeLatin1(const char* utf8, int32_t* out, size_t max) {
    if (!utf8 || !out) {
        return 0;
    }
    size_t written = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p && written < max) {
        uint32_t code = 0;
        int extra = 0;
        if (*p < 0x80) {
            code = *p;
        } else if ((*p & 0xE0) == 0xC0) {
            code = *p & 0x1F;
            extra = 1;
        } else if ((*p & 0xF0) == 0xE0) {
            code = *p & 0x0F;
            extra = 2;
        } else if ((*p & 0xF8) == 0xF0) {
            code = *p & 0x07;
            extra = 3;
        } else {
            ++p; // a stray continuation or an invalid lead byte
            continue;
        }
        ++p;
        bool complete = true;
        for (int i = 0; i < extra; ++i) {
            if (!IsContinuation(*p)) {
                complete = false; // the next lead byte (or the end) starts afresh
                break;
            }
            code = (code << 6) | (*p & 0x3F);
            ++p;
        }
        // Overlong two-byte forms of ASCII (0xC0, 0xC1 leads) decode below 0x80: not typed text.
        const bool overlong = extra == 1 && code < 0x80;
        const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0);
        if (complete && !overlong && !control && code <= 0xFF) {
            out[written++] = int32_t(code);
        }
    }
    return written;
}

} // namespace sdlbackend
