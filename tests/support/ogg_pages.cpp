// Ogg page layout: "OggS", version, flags, granule (8), serial (4), sequence (4), checksum (4), segment
// count, the segment table, then the body.
#include "tests/support/ogg_pages.h"

#include <cstring>

namespace oggpages {

namespace {

constexpr size_t kHeader = 27;
constexpr size_t kCrcAt = 22;

// The page size at bytes, or 0 when no whole page starts there.
size_t PageSize(const uint8_t* bytes, size_t size) {
    if (size < kHeader || std::memcmp(bytes, "OggS", 4) != 0) {
        return 0;
    }
    const size_t segments = bytes[26];
    if (size < kHeader + segments) {
        return 0;
    }
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) {
        body += bytes[kHeader + i];
    }
    const size_t total = kHeader + segments + body;
    return total <= size ? total : 0;
}

} // namespace

std::vector<Page> Split(const uint8_t* bytes, size_t size) {
    std::vector<Page> pages;
    size_t at = 0;
    while (const size_t length = PageSize(bytes + at, size - at)) {
        pages.push_back({at, length});
        at += length;
    }
    return pages;
}

uint32_t PageCrc(const uint8_t* page, size_t size) {
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        const uint8_t byte = (i >= kCrcAt && i < kCrcAt + 4) ? 0 : page[i];
        crc ^= uint32_t(byte) << 24;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
        }
    }
    return crc;
}

void FixCrcs(uint8_t* bytes, size_t size) {
    for (const Page& page : Split(bytes, size)) {
        const uint32_t crc = PageCrc(bytes + page.offset, page.size);
        for (int i = 0; i < 4; ++i) {
            bytes[page.offset + kCrcAt + i] = uint8_t(crc >> (8 * i));
        }
    }
}

} // namespace oggpages
