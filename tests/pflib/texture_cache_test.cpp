// The texture cache: handles by name share one texture, which goes with the last handle.
#include "app/pflib.h"
#include "pflib/headless/headless.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// A real 32 by 32 image from the suite, copied into the scratch data folder under the names a test wants.
std::string SmallPng() {
    const auto path = std::filesystem::path(VORPELUND_TESTDATA_DIR) / "pngsuite" / "png" / "basn2c08.png";
    // Binary mode keeps the bytes unchanged on every platform. If the file can't be opened, the
    // iterators meet at once and the result is an empty string, which SetUp takes as the sign to
    // skip.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test a reset backend and two files with identical bytes under different names, so a
// shared texture can only come from a shared name and never from equal content.
class TextureCache : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::Reset();
        mPng = SmallPng();
        if (mPng.empty()) {
            // A skip raised in SetUp also keeps the test body from running, so the tests can rely
            // on mPng holding a whole image.
            GTEST_SKIP() << "no PNG suite beside the project";
        }
        mData.Write("textures/a.png", mPng);
        mData.Write("textures/b.png", mPng);
    }
    TempFolder mData;
    std::string mPng;
};

TEST_F(TextureCache, SameNameSharesOneTexture) {
    const TTextureRef first = TTexture::Get("textures/a.png");
    const TTextureRef second = TTexture::Get("textures/a.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(first->GetWidth(), 32u);
    EXPECT_EQ(first->GetHeight(), 32u);
    EXPECT_EQ(headless::LiveTextures(), 1);

    const TTextureRef other = TTexture::Get("textures/b.png");
    // Same bytes, other name: the cache goes by name, so a second texture is made and the live
    // count rises to 2.
    EXPECT_NE(other.get(), first.get());
    EXPECT_EQ(headless::LiveTextures(), 2);
}

TEST_F(TextureCache, TextureGoesWithItsLastHandle) {
    TTextureRef first = TTexture::Get("textures/a.png");
    // Copying the handle adds a holder without another lookup; the texture has to outlive the
    // handle that first loaded it.
    TTextureRef copy = first;
    first.reset();
    EXPECT_EQ(headless::LiveTextures(), 1) << "a copy still holds it";
    copy.reset();
    EXPECT_EQ(headless::LiveTextures(), 0);

    // Asked for again, it is decoded afresh.
    const TTextureRef again = TTexture::Get("textures/a.png");
    ASSERT_TRUE(again);
    EXPECT_EQ(headless::LiveTextures(), 1);
}

TEST_F(TextureCache, NoTextureForBadNames) {
    mData.Write("textures/text.png", "not an image at all");
    mData.Write("textures/empty.png", "");
    // The first half still begins with a valid PNG signature, so the refusal has to come from the
    // missing image data.
    mData.Write("textures/cut.png", mPng.substr(0, mPng.size() / 2));
    std::filesystem::create_directories(mData.Path() / "textures/folder.png");
    const struct {
        const char* what;
        const char* name;
    } cases[] = {
        {"empty name", ""},
        {"missing file", "textures/missing.png"},
        {"text file", "textures/text.png"},
        {"empty file", "textures/empty.png"},
        {"cut short", "textures/cut.png"},
        {"a folder", "textures/folder.png"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(TTexture::Get(c.name)) << c.what;
    }
    // Refused files must leave nothing behind, including those whose loading got past the first
    // bytes.
    EXPECT_EQ(headless::LiveTextures(), 0);
}

TEST_F(TextureCache, MissingFileFoundOnceItExists) {
    EXPECT_FALSE(TTexture::Get("textures/late.png"));
    mData.Write("textures/late.png", mPng);
    EXPECT_TRUE(TTexture::Get("textures/late.png")) << "a failure is not remembered";
}

TEST_F(TextureCache, SameNameUnderAnotherRootIsAnotherFile) {
    // This handle stays alive through the test on purpose: with no live texture under that name,
    // the lookup below would fail even if the cache ignored the data folder.
    const TTextureRef here = TTexture::Get("textures/a.png");
    // Creating a second TempFolder moves the data root to it, so the same relative name now points
    // to a file that doesn't exist.
    TempFolder elsewhere;
    EXPECT_FALSE(TTexture::Get("textures/a.png")) << "the cached image belongs to the other folder";
}

} // namespace
