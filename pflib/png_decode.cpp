// PNG decoding with libpng, shared by both backends: bounded, silent, and refusing every damaged file.
#include "pflib/png_decode.h"

#include "pflib/backend.h"
#include "pflib/png_limits.h"

#include <png.h>

#include <cstring>
#include <new>

namespace {

struct Source {
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    size_t at = 0;
};

// A read past the end is an error: were it ignored, libpng would read stale chunk headers for ever.
void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (!source || count > source->size - source->at) {
        png_error(png, "short read");
    }
    std::memcpy(out, source->bytes + source->at, count);
    source->at += count;
}

// The game says nothing about its data. The error handler must not return: it jumps back to the setjmp
// in DecodePng, over libpng's C frames only (the callbacks above hold nothing that needs destroying).
[[noreturn]] void Fail(png_structp png, png_const_charp /*message*/) {
    png_longjmp(png, 1);
}

void Ignore(png_structp /*png*/, png_const_charp /*message*/) {}

// Runs inside the setjmp scope of DecodePng; libpng errors leave it by longjmp.
void ReadImage(png_structp png, png_infop info, uint32_t& width, uint32_t& height, std::vector<uint8_t>& rgba,
               std::vector<png_bytep>& rows) {
    png_read_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    const int colour = png_get_color_type(png, info);
    // Every layout becomes RGBA8: palettes and small greys expanded, colour keys made alpha, 16-bit samples
    // cut to their high byte. Gamma is left alone: the art is used as stored.
    png_set_expand(png);
    png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    if (!(colour & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 4) {
        png_error(png, "unexpected layout");
    }
    bool allocated = true;
    try {
        rgba.resize(size_t(width) * height * 4);
        rows.resize(height);
    } catch (const std::bad_alloc&) {
        allocated = false; // the jump must not leave from inside the handler
    }
    if (!allocated) {
        png_error(png, "out of memory");
    }
    for (uint32_t y = 0; y < height; ++y) {
        rows[y] = rgba.data() + size_t(y) * width * 4;
    }
    png_read_image(png, rows.data());
    // The chunks after the pixels are read too, so a file cut short or damaged there is refused as well.
    png_read_end(png, nullptr);
}

uint32_t gGpuLimit = 0; // 0 while no GPU has said

} // namespace

namespace pfcommon {

void SetGpuTextureLimit(uint32_t size) {
    gGpuLimit = size;
}

uint32_t PngSizeCap() {
    return gGpuLimit > 0 && gGpuLimit < kPngFixedCap ? gGpuLimit : kPngFixedCap;
}

} // namespace pfcommon

bool DecodePng(const uint8_t* bytes, size_t size, uint32_t& width, uint32_t& height,
               std::vector<uint8_t>& rgba) {
    width = height = 0;
    rgba.clear();
    if (!bytes || size < 8 || png_sig_cmp(bytes, 0, 8) != 0) {
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Ignore);
    if (!png) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    Source source{bytes, size, 0};
    std::vector<png_bytep> rows;
    volatile bool decoded = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &source, ReadFromMemory);
        // A damaged chunk is refused whether libpng needs it or not.
        png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
        const uint32_t cap = pfcommon::PngSizeCap();
        png_set_user_limits(png, cap, cap);
        // Ancillary chunks (text, colour profiles) may be compressed bombs too.
        png_set_chunk_malloc_max(png, pfcommon::kPngChunkCap);
        ReadImage(png, info, width, height, rgba, rows);
        decoded = true;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!decoded) {
        width = height = 0;
        rgba.clear();
        rgba.shrink_to_fit();
    }
    return decoded;
}
