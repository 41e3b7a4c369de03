// Texture variants: the factor a scale takes, the file beside the 1x one, and falling back to 1x.
#include "app/pflib.h"
#include "pflib/headless/headless.h"
#include "pflib/texture_variant.h"
#include "tests/support/temp_folder.h"
#include "tests/support/png_chunks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

namespace {

// Bytes allocated by this test program while counting is on: a decode shows as its picture's size.
std::atomic<bool> gCounting{false};
std::atomic<size_t> gAllocated{0};

} // namespace

void* operator new(std::size_t size) {
    if (gCounting) {
        gAllocated += size;
    }
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
// Not inlined: the compiler would pair each delete with its new and mistake the free for a mismatch.
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using pfcommon::LoadVariant;
using pfcommon::VariantFactor;
using pfcommon::VariantName;

TEST(TextureVariant, ScaleTakesTheSmallestFactorAtLeastAsLarge) {
    const struct {
        double scale;
        int factor;
    } cases[] = {
        {0.5, 1}, {1.0, 1}, {1.01, 1}, {1.1, 2}, {1.5, 2}, {2.0, 2}, {2.0016, 2}, // 1281 by 961
        {2.2, 3}, {2.5, 3}, {3.0, 3},  {4.0, 3},                                  // capped at 3
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VariantFactor(c.scale), c.factor) << "scale " << c.scale;
    }
}

TEST(TextureVariant, VariantLiesBesideTheFile) {
    const struct {
        const char* name;
        int k;
        const char* expected;
    } cases[] = {
        {"textures/cells.png", 1, "textures/cells.png"},
        {"textures/cells.png", 2, "textures/cells@2x.png"},
        {"fonts/title.png", 3, "fonts/title@3x.png"},
        {"a.dir/plain", 2, "a.dir/plain@2x"}, // a dot in a folder is no extension
        {"two.dots.png", 2, "two.dots@2x.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VariantName(c.name, c.k), c.expected) << c.name << " at " << c.k;
    }
}

class TextureVariantFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::Reset();
        Fill();
    }
    // A 4 by 2 image with both variants.
    void Fill() {
        mData.Write("textures/a.png", pngtest::MakePng(4, 2));
        mData.Write("textures/a@2x.png", pngtest::MakePng(8, 4));
        mData.Write("textures/a@3x.png", pngtest::MakePng(12, 6));
    }
    TempFolder mData;
};

TEST_F(TextureVariantFiles, EachScaleReadsItsFileAndTheGameSeesTheOneXSize) {
    const struct {
        double scale;
        int factor;
        uint32_t width, height;
    } cases[] = {
        {1.0, 1, 4, 2}, {1.5, 2, 8, 4}, {2.0, 2, 8, 4}, {2.5, 3, 12, 6}, {3.0, 3, 12, 6},
    };
    for (const auto& c : cases) {
        const pfcommon::VariantPixels pixels = LoadVariant("textures/a.png", 4, 2, VariantFactor(c.scale));
        EXPECT_EQ(pixels.factor, c.factor) << "scale " << c.scale;
        EXPECT_EQ(pixels.width, c.width) << "scale " << c.scale;
        EXPECT_EQ(pixels.height, c.height) << "scale " << c.scale;
        EXPECT_EQ(pixels.rgba.size(), size_t(c.width) * c.height * 4) << "scale " << c.scale;
    }
    const TTextureRef texture = TTexture::Get("textures/a.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetWidth(), 4u);
    EXPECT_EQ(texture->GetHeight(), 2u);
}

TEST_F(TextureVariantFiles, MissingOrBrokenVariantFallsBackToOneX) {
    const struct {
        const char* what;
        const char* file;
        std::string bytes; // empty: the variant is removed
        int k;
    } cases[] = {
        {"missing", "textures/a@2x.png", "", 2},
        {"not a PNG", "textures/a@2x.png", "not an image", 2},
        {"cut short", "textures/a@2x.png", pngtest::MakePng(8, 4).substr(0, 60), 2},
        {"one pixel too wide", "textures/a@2x.png", pngtest::MakePng(9, 4), 2},
        {"the 2x size under the 3x name", "textures/a@3x.png", pngtest::MakePng(8, 4), 3},
        {"the aspect of another image", "textures/a@3x.png", pngtest::MakePng(12, 12), 3},
    };
    for (const auto& c : cases) {
        Fill();
        if (c.bytes.empty()) {
            std::filesystem::remove(mData.Path() / c.file);
        } else {
            mData.Write(c.file, c.bytes);
        }
        const pfcommon::VariantPixels pixels = LoadVariant("textures/a.png", 4, 2, c.k);
        EXPECT_EQ(pixels.factor, 1) << c.what;
        EXPECT_EQ(pixels.width, 4u) << c.what;
        EXPECT_EQ(pixels.height, 2u) << c.what;
    }
}

// A file replaced while the game runs (a package upgrade) by a picture of another size is never bound
// in the first one's place: the 1x read again is held to the size the game was first told.
TEST_F(TextureVariantFiles, AOneXFileOfAnotherSizeGivesNothing) {
    const struct {
        const char* what;
        bool variant; // the 2x file is there, of the right size
        int k;
        int factor;
    } cases[] = {
        {"back to 1x", true, 1, 0},
        {"a 2x file missing", false, 2, 0},
        {"the 2x file still right", true, 2, 2},
    };
    for (const auto& c : cases) {
        Fill();
        mData.Write("textures/a.png", pngtest::MakePng(6, 2));
        if (!c.variant) {
            std::filesystem::remove(mData.Path() / "textures/a@2x.png");
        }
        const pfcommon::VariantPixels pixels = LoadVariant("textures/a.png", 4, 2, c.k);
        EXPECT_EQ(pixels.factor, c.factor) << c.what;
        EXPECT_EQ(pixels.rgba.empty(), c.factor == 0) << c.what;
    }
}

// A variant of the wrong size is refused from its header: its pixels are never inflated.
TEST_F(TextureVariantFiles, AWrongSizeIsRefusedBeforeDecoding) {
    const std::string large = pngtest::MakePng(1024, 1024); // 4 MiB once decoded
    const struct {
        const char* what;
        const char* file;
        int k;
    } cases[] = {
        {"a 2x file far too large", "textures/a@2x.png", 2},
        {"a 1x file replaced by a large one", "textures/a.png", 1},
    };
    for (const auto& c : cases) {
        Fill();
        mData.Write(c.file, large);
        gAllocated = 0;
        gCounting = true;
        const pfcommon::VariantPixels pixels = LoadVariant("textures/a.png", 4, 2, c.k);
        gCounting = false;
        EXPECT_LE(pixels.factor, 1) << c.what;
        EXPECT_LT(gAllocated.load(), large.size() + (size_t(1) << 16))
            << c.what << ": the picture was decoded";
    }
}

TEST_F(TextureVariantFiles, NothingWhenTheOneXFileIsGoneToo) {
    std::filesystem::remove(mData.Path() / "textures/a.png");
    std::filesystem::remove(mData.Path() / "textures/a@2x.png");
    const pfcommon::VariantPixels pixels = LoadVariant("textures/a.png", 4, 2, 2);
    EXPECT_EQ(pixels.factor, 0);
    EXPECT_TRUE(pixels.rgba.empty());
}

} // namespace
