// Texture variants: the factor a scale takes, the file beside the 1x one, and falling back to 1x.
#include "app/pflib.h"
#include "pflib/headless/headless.h"
#include "pflib/texture_variant.h"
#include "tests/pflib/temp_folder.h"
#include "tests/support/png_chunks.h"

#include <gtest/gtest.h>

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

TEST_F(TextureVariantFiles, NothingWhenTheOneXFileIsGoneToo) {
    std::filesystem::remove(mData.Path() / "textures/a.png");
    std::filesystem::remove(mData.Path() / "textures/a@2x.png");
    const pfcommon::VariantPixels pixels = LoadVariant("textures/a.png", 4, 2, 2);
    EXPECT_EQ(pixels.factor, 0);
    EXPECT_TRUE(pixels.rgba.empty());
}

} // namespace
