// Cutting an Ogg file into its pages and mending page checksums, for damaged and crafted sound fixtures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace oggpages {

struct Page {
    size_t offset = 0; // where the page starts in the file
    size_t size = 0;   // header, segment table and body
};

// The pages found one after another from the start; stops at the first thing that is not a whole page.
std::vector<Page> Split(const uint8_t* bytes, size_t size);
inline std::vector<Page> Split(const std::vector<uint8_t>& bytes) {
    return Split(bytes.data(), bytes.size());
}

// The Ogg checksum of a page, computed with its own checksum field taken as zero.
uint32_t PageCrc(const uint8_t* page, size_t size);
// Rewrites the checksum of every whole page in the buffer, so that changes inside pages are read as
// intact pages.
void FixCrcs(uint8_t* bytes, size_t size);
inline void FixCrcs(std::vector<uint8_t>& bytes) {
    FixCrcs(bytes.data(), bytes.size());
}

} // namespace oggpages
