// PNG files taken apart by chunk, damaged on purpose, and their checksums put right again: the fixtures
// of the image fault tests and the PNG fuzzer's mutator.
#pragma once

#include <png.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pngtest {

struct Chunk {
    size_t at = 0;       // offset of its length field
    uint32_t length = 0; // of its data
    std::string type;
    size_t Data() const { return at + 8; }
    size_t End() const { return at + 12 + length; } // one past its CRC
};

inline uint32_t Be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

inline void PutBe32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

inline uint32_t Crc32(const uint8_t* bytes, size_t size) {
    uint32_t crc = 0xffffffffu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// The whole chunks after the signature; a chunk that runs past the end is left out.
inline std::vector<Chunk> Chunks(const uint8_t* bytes, size_t size) {
    std::vector<Chunk> chunks;
    size_t at = 8;
    while (at + 12 <= size) {
        Chunk chunk;
        chunk.at = at;
        chunk.length = Be32(bytes + at);
        if (chunk.length > size - at - 12) {
            break;
        }
        chunk.type.assign(reinterpret_cast<const char*>(bytes + at + 4), 4);
        chunks.push_back(chunk);
        at = chunk.End();
    }
    return chunks;
}

inline std::vector<Chunk> Chunks(const std::string& png) {
    return Chunks(reinterpret_cast<const uint8_t*>(png.data()), png.size());
}

// Writes the CRC every whole chunk should have.
inline void FixCrcs(uint8_t* bytes, size_t size) {
    for (const Chunk& chunk : Chunks(bytes, size)) {
        PutBe32(bytes + chunk.Data() + chunk.length, Crc32(bytes + chunk.at + 4, chunk.length + 4));
    }
}

inline void FixCrcs(std::string& png) {
    FixCrcs(reinterpret_cast<uint8_t*>(png.data()), png.size());
}

// The first chunk that libpng may skip: its type starts with a small letter.
inline const Chunk* FirstAncillary(const std::vector<Chunk>& chunks) {
    for (const Chunk& chunk : chunks) {
        if (chunk.type[0] >= 'a' && chunk.type[0] <= 'z') {
            return &chunk;
        }
    }
    return nullptr;
}

inline const Chunk* First(const std::vector<Chunk>& chunks, const std::string& type) {
    for (const Chunk& chunk : chunks) {
        if (chunk.type == type) {
            return &chunk;
        }
    }
    return nullptr;
}

// The same file with the size its header declares changed (the header's CRC fixed, so only the size is
// wrong).
inline std::string WithDeclaredSize(std::string png, uint32_t width, uint32_t height) {
    const std::vector<Chunk> chunks = Chunks(png);
    if (chunks.empty() || chunks[0].type != "IHDR") {
        return png;
    }
    auto* bytes = reinterpret_cast<uint8_t*>(png.data());
    PutBe32(bytes + chunks[0].Data(), width);
    PutBe32(bytes + chunks[0].Data() + 4, height);
    FixCrcs(png);
    return png;
}

// One bit of the chunk's CRC turned over.
inline std::string WithBadCrc(std::string png, const Chunk& chunk) {
    png[chunk.End() - 1] = char(png[chunk.End() - 1] ^ 1);
    return png;
}

// A valid RGBA image of the given size with a bKGD and a tEXt chunk before its pixels.
inline std::string MakePng(uint32_t width, uint32_t height) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return "";
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t size) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), size);
        },
        nullptr);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color_16 background{};
    background.red = 10;
    png_set_bKGD(png, info, &background);
    png_text text{};
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    text.key = const_cast<char*>("Comment");
    text.text = const_cast<char*>("a test image");
    png_set_text(png, info, &text, 1);
    png_write_info(png, info);
    std::vector<uint8_t> row(size_t(width) * 4);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            row[x * 4] = uint8_t(x);
            row[x * 4 + 1] = uint8_t(y);
            row[x * 4 + 2] = uint8_t(x + y);
            row[x * 4 + 3] = 255;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

} // namespace pngtest
