// Fuzzes texture loading as the game does it: the bytes as a file in a data folder, read by the guarded
// whole-file read and decoded by libpng through TTexture::Get. The mutator mends every chunk's CRC
// (most of the time), so mutations reach the decoder instead of dying at the first checksum.
#include "app/pflib.h"
#include "pflib/headless/headless.h"
#include "pflib/png_limits.h"
#include "tests/support/png_chunks.h"
#include "tests/support/temp_folder.h"

#include <cstdint>
#include <cstdio>
#include <string>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

std::string gFolder;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Removed when the run ends; the data root points at it until then.
    static const TempFolder folder;
    gFolder = folder.Path().string();
    headless::SetRecording(false);
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    size = LLVMFuzzerMutate(data, size, maxSize);
    // One input in eight keeps its broken checksums, so the refusal of bad CRCs is fuzzed too.
    if (seed % 8 != 0) {
        pngtest::FixCrcs(data, size);
    }
    return size;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* file = std::fopen((gFolder + "/input.png").c_str(), "wb");
    if (!file) {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    if (const TTextureRef texture = TTexture::Get("input.png")) {
        // What decoded keeps to the caps.
        const uint32_t cap = pfcommon::kPngFixedCap;
        if (texture->GetWidth() == 0 || texture->GetHeight() == 0 || texture->GetWidth() > cap ||
            texture->GetHeight() > cap) {
            __builtin_trap();
        }
    }
    return 0;
}
