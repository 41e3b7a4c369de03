// The PNG decoder on damaged files: every cut, bad checksum and oversized header is refused, quickly and
// without a word on stderr; what is left whole decodes.
#include "pflib/backend.h"
#include "pflib/png_decode.h"
#include "pflib/png_limits.h"
#include "tests/support/png_chunks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Feeds DecodePng with PNG files built in memory and checks its result, its output values and its
// silence. Decode runs one file with stderr captured and gathers what came out in a Decoded, while
// Damaged turns one good file into a list of broken ones, each labelled for the failure message.
// The size test changes a GPU limit shared by the process and sets it back to 0 at its end.
struct Decoded {
    bool ok = false;
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;
    std::string said; // what reached stderr meanwhile
};

Decoded Decode(const std::string& png) {
    Decoded out;
    // GoogleTest allows one stderr capture at a time, and GetCapturedStderr both ends it and
    // returns the text, so the two calls must stay paired around the decoder.
    testing::internal::CaptureStderr();
    out.ok =
        DecodePng(reinterpret_cast<const uint8_t*>(png.data()), png.size(), out.width, out.height, out.rgba);
    out.said = testing::internal::GetCapturedStderr();
    return out;
}

struct DamageCase {
    std::string what;
    std::string bytes;
};

// The fixture: 8 by 4 pixels, IHDR bKGD tEXt IDAT IEND.
std::vector<DamageCase> Damaged(const std::string& png) {
    const std::vector<pngtest::Chunk> chunks = pngtest::Chunks(png);
    std::vector<DamageCase> cases;
    cases.push_back({"the signature alone", png.substr(0, 8)});
    for (const pngtest::Chunk& chunk : chunks) {
        // A cut after the last chunk would leave the whole file, which decodes, so that case is
        // skipped.
        if (chunk.End() < png.size()) {
            cases.push_back({"cut after " + chunk.type, png.substr(0, chunk.End())});
        }
        // A chunk ends with its four CRC bytes, so two bytes less leaves half of the checksum.
        cases.push_back({"cut inside " + chunk.type + "'s CRC", png.substr(0, chunk.End() - 2)});
        cases.push_back({"bad CRC of " + chunk.type, pngtest::WithBadCrc(png, chunk)});
    }
    // The result points into chunks and is used without a check, so the file passed in needs an
    // ancillary chunk, such as bKGD.
    const pngtest::Chunk* ancillary = pngtest::FirstAncillary(chunks);
    for (uint32_t into : {0u, 1u, 2u}) {
        cases.push_back({"cut " + std::to_string(into) + " bytes into the body of " + ancillary->type,
                         png.substr(0, ancillary->Data() + into)});
    }
    cases.push_back({"30000 by 30000 declared", pngtest::WithDeclaredSize(png, 30000, 30000)});
    cases.push_back({"2^31 - 1 wide declared", pngtest::WithDeclaredSize(png, 0x7fffffff, 1)});
    cases.push_back({"0 wide declared", pngtest::WithDeclaredSize(png, 0, 4)});
    return cases;
}

TEST(PngDecode, TheWholeFixtureDecodes) {
    const Decoded whole = Decode(pngtest::MakePng(8, 4));
    ASSERT_TRUE(whole.ok);
    EXPECT_EQ(whole.width, 8u);
    EXPECT_EQ(whole.height, 4u);
    ASSERT_EQ(whole.rgba.size(), 8u * 4 * 4);
    // Row 2 starts at pixel 16, so pixel (5, 2) is number 21 and its blue byte is 21 * 4 + 2 = 86;
    // the value is 5 + 2 = 7.
    EXPECT_EQ(whole.rgba[(2 * 8 + 5) * 4 + 2], 7) << "pixel (5, 2) has blue x + y";
    EXPECT_EQ(whole.said, "");
}

TEST(PngDecode, EveryDamageIsRefusedSilently) {
    const std::string png = pngtest::MakePng(8, 4);
    ASSERT_EQ(pngtest::Chunks(png).size(), 5u);
    for (const DamageCase& c : Damaged(png)) {
        const Decoded decoded = Decode(c.bytes);
        EXPECT_FALSE(decoded.ok) << c.what;
        EXPECT_TRUE(decoded.rgba.empty()) << c.what;
        EXPECT_EQ(decoded.width, 0u) << c.what;
        EXPECT_EQ(decoded.said, "") << c.what << ": the game says nothing about its data";
    }
}

TEST(PngDecode, SizeCapsFixedAndFromTheGpu) {
    const uint32_t cap = pfcommon::kPngFixedCap;
    const struct {
        const char* what;
        uint32_t width;
        uint32_t height;
        uint32_t gpu; // 0: no GPU has said
        bool ok;
    } cases[] = {
        {"as wide as the fixed cap", cap, 1, 0, true},
        {"as high as the fixed cap", 1, cap, 0, true},
        {"one wider", cap + 1, 1, 0, false},
        {"one higher", 1, cap + 1, 0, false},
        {"a GPU that takes more does not raise the cap", cap + 1, 1, 16384, false},
        {"as wide as a small GPU takes", 64, 1, 64, true},
        {"wider than a small GPU takes", 65, 1, 64, false},
    };
    for (const auto& c : cases) {
        // The lower of the two limits decides: 16384 still refuses cap + 1, while 64 refuses a
        // width of 65. With 0 the fixed cap stands alone.
        pfcommon::SetGpuTextureLimit(c.gpu);
        const Decoded decoded = Decode(pngtest::MakePng(c.width, c.height));
        EXPECT_EQ(decoded.ok, c.ok) << c.what;
        EXPECT_EQ(decoded.said, "") << c.what;
    }
    pfcommon::SetGpuTextureLimit(0);
}

} // namespace
