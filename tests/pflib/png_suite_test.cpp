// Textures against the PNG conformance suite: every valid file decodes to its pixels, every broken one is
// refused.
//
// What the expected pixels mean, and why the comparison is exact:
// - Neither the suite's expectations nor our decoder apply gAMA: a texture is used as stored, which is
//   what the game's art wants. The g*-files therefore compare exactly like the others.
// - Palette and colour-key transparency (tRNS) is in the expectations: a keyed pixel is (255, 255, 255, 0)
//   there. Our decoder gives the same for palette and truecolour files; for fully transparent pixels only
//   the alpha is compared, as their colour never shows.
// - 16-bit files: the suite's "_to8" expectations round each sample (v / 257), our decoder truncates (v >>
// 8).
//   Both are fair reductions a pixel apart; the 16-bit expectations reduced by truncation compare exactly.
#include "app/pflib.h"
#include "pflib/backend.h"
#include "pflib/headless/headless.h"
#include "pflib/png_decode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

const fs::path kSuite = fs::path(VORPELUND_TESTDATA_DIR) / "pngsuite";

std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The expectation files are flat JSON arrays of integers.
std::vector<uint32_t> ReadSamples(const fs::path& path) {
    std::ifstream in(path);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<uint32_t> samples;
    uint32_t value = 0;
    bool inNumber = false;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            value = value * 10 + uint32_t(c - '0');
            inNumber = true;
        } else if (inNumber) {
            samples.push_back(value);
            value = 0;
            inNumber = false;
        }
    }
    return samples;
}

// The size as the file's header states it (IHDR is always the first chunk).
bool HeaderSize(const std::vector<uint8_t>& png, uint32_t& width, uint32_t& height) {
    if (png.size() < 24) {
        return false;
    }
    auto be32 = [&](size_t at) {
        return uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 |
               png[at + 3];
    };
    width = be32(16);
    height = be32(20);
    return true;
}

struct SuiteFile {
    std::string stem;
    fs::path path;
};

std::vector<SuiteFile> SuiteFiles(bool broken) {
    std::vector<SuiteFile> files;
    for (const auto& entry : fs::directory_iterator(kSuite / "png")) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() == ".png" && (stem[0] == 'x') == broken) {
            files.push_back({stem, entry.path()});
        }
    }
    std::sort(files.begin(), files.end(),
              [](const SuiteFile& a, const SuiteFile& b) { return a.stem < b.stem; });
    return files;
}

// The expected RGBA8 pixels, or empty when the suite gives none for the file.
std::vector<uint32_t> ExpectedPixels(const std::string& stem) {
    const bool sixteenBit = stem.size() >= 2 && stem.substr(stem.size() - 2) == "16";
    std::vector<uint32_t> samples = ReadSamples(kSuite / "json" / (stem + ".json"));
    if (sixteenBit) {
        for (uint32_t& sample : samples) {
            sample >>= 8;
        }
    }
    return samples;
}

class PngSuite : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::is_directory(kSuite / "png")) {
            GTEST_SKIP() << "no PNG suite at " << kSuite
                         << ": the shared test data is not beside the project";
        }
        headless::Reset();
    }
};

TEST_F(PngSuite, ValidFilesDecodeToTheirPixels) {
    const auto files = SuiteFiles(false);
    ASSERT_GT(files.size(), 100u);
    for (const SuiteFile& file : files) {
        SCOPED_TRACE(file.stem);
        const std::vector<uint8_t> png = ReadBytes(file.path);
        uint32_t width = 0;
        uint32_t height = 0;
        std::vector<uint8_t> rgba;
        ASSERT_TRUE(DecodePng(png.data(), png.size(), width, height, rgba));
        uint32_t headerWidth = 0;
        uint32_t headerHeight = 0;
        ASSERT_TRUE(HeaderSize(png, headerWidth, headerHeight));
        EXPECT_EQ(width, headerWidth);
        EXPECT_EQ(height, headerHeight);
        ASSERT_EQ(rgba.size(), size_t(width) * height * 4);

        const std::vector<uint32_t> expected = ExpectedPixels(file.stem);
        ASSERT_EQ(expected.size(), rgba.size()) << "expectation file and image differ in size";
        size_t wrong = 0;
        size_t firstWrong = 0;
        for (size_t pixel = 0; pixel < rgba.size(); pixel += 4) {
            const bool clear = expected[pixel + 3] == 0;
            const size_t first = clear ? 3 : 0;
            for (size_t channel = first; channel < 4; ++channel) {
                if (rgba[pixel + channel] != expected[pixel + channel]) {
                    firstWrong = wrong++ == 0 ? pixel / 4 : firstWrong;
                    break;
                }
            }
        }
        EXPECT_EQ(wrong, 0u) << "first wrong pixel " << firstWrong << ": got (" << int(rgba[firstWrong * 4])
                             << ", " << int(rgba[firstWrong * 4 + 1]) << ", " << int(rgba[firstWrong * 4 + 2])
                             << ", " << int(rgba[firstWrong * 4 + 3]) << "), expected ("
                             << expected[firstWrong * 4] << ", " << expected[firstWrong * 4 + 1] << ", "
                             << expected[firstWrong * 4 + 2] << ", " << expected[firstWrong * 4 + 3] << ")";
    }
}

TEST_F(PngSuite, ValidFilesLoadAsTexturesOfTheirSize) {
    TFile::SetDataRoot((kSuite / "png").string());
    for (const SuiteFile& file : SuiteFiles(false)) {
        SCOPED_TRACE(file.stem);
        uint32_t width = 0;
        uint32_t height = 0;
        ASSERT_TRUE(HeaderSize(ReadBytes(file.path), width, height));
        const TTextureRef texture = TTexture::Get(file.stem + ".png");
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->GetWidth(), width);
        EXPECT_EQ(texture->GetHeight(), height);
        EXPECT_EQ(texture->GetName(), str(file.stem + ".png"));
    }
    EXPECT_EQ(headless::LiveTextures(), 0) << "every texture goes with its last handle";
    TFile::SetDataRoot(".");
}

TEST_F(PngSuite, BrokenFilesAreRefused) {
    TFile::SetDataRoot((kSuite / "png").string());
    const auto files = SuiteFiles(true);
    ASSERT_FALSE(files.empty());
    for (const SuiteFile& file : files) {
        SCOPED_TRACE(file.stem);
        const std::vector<uint8_t> png = ReadBytes(file.path);
        uint32_t width = 0;
        uint32_t height = 0;
        std::vector<uint8_t> rgba;
        EXPECT_FALSE(DecodePng(png.data(), png.size(), width, height, rgba));
        EXPECT_FALSE(TTexture::Get(file.stem + ".png"));
    }
    EXPECT_EQ(headless::LiveTextures(), 0);
    TFile::SetDataRoot(".");
}

} // namespace
