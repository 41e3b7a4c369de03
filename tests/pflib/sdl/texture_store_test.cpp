// The real backend's textures following the scale: variants read on the worker, swapped in whole,
// never for a texture that is gone.
#include "pflib/sdl/texture_store.h"
#include "tests/support/temp_folder.h"
#include "tests/support/png_chunks.h"

#include <gtest/gtest.h>

#include <future>
#include <vector>

namespace {

using sdlbackend::TextureStore;

// No GL context in these tests: the store keeps pixels waiting for one, which is all they look at.
class TextureStoreVariants : public ::testing::Test {
  protected:
    void SetUp() override {
        mData.Write("textures/a.png", pngtest::MakePng(4, 2));
        mData.Write("textures/a@2x.png", pngtest::MakePng(8, 4));
        mId = Store().Add(4, 2, std::vector<uint8_t>(4 * 2 * 4, 255).data());
        Store().SetSource(mId, "textures/a.png");
    }
    void TearDown() override {
        Store().UseScale(1.0);
        Store().StopLoading();
        Store().Remove(mId);
    }
    static TextureStore& Store() { return TextureStore::Instance(); }
    // Takes what the worker read once it has read everything asked of it.
    static bool TakeWithin() {
        Store().WaitUntilReadsDone();
        return Store().TakeLoaded();
    }
    TempFolder mData;
    uint32_t mId = 0;
};

TEST_F(TextureStoreVariants, ScaleSwapsTheSameIdToItsVariantAndBack) {
    Store().UseScale(1.0);
    EXPECT_FALSE(TakeWithin()) << "at scale 1 nothing is read";
    EXPECT_EQ(Store().Factor(mId), 1);

    const uint64_t before = Store().Changes();
    Store().UseScale(2.0);
    ASSERT_TRUE(TakeWithin());
    EXPECT_EQ(Store().Factor(mId), 2);
    EXPECT_GT(Store().Changes(), before) << "a swap is a change of textures: the next frame is drawn whole";

    // No 3x file: the 1x one comes back.
    Store().UseScale(2.5);
    ASSERT_TRUE(TakeWithin());
    EXPECT_EQ(Store().Factor(mId), 1);
}

TEST_F(TextureStoreVariants, ReadForAnEarlierScaleIsDropped) {
    Store().UseScale(2.0);
    Store().UseScale(1.0); // back before the read came in: the 1x picture is still held
    EXPECT_FALSE(TakeWithin());
    EXPECT_EQ(Store().Factor(mId), 1);
}

TEST_F(TextureStoreVariants, ReadForATextureThatWentNeverReachesItsReusedId) {
    Store().UseScale(2.0);
    Store().WaitUntilReadsDone(); // read, and waiting to be taken
    Store().Remove(mId);
    // The freed id goes to the next texture, whose file has no 2x variant: its own read changes nothing,
    // and the read of the first texture's 2x file must not land on it.
    mData.Write("textures/c.png", pngtest::MakePng(4, 2));
    const uint32_t reused = Store().Add(4, 2, std::vector<uint8_t>(4 * 2 * 4, 255).data());
    ASSERT_EQ(reused, mId);
    Store().SetSource(reused, "textures/c.png");
    EXPECT_FALSE(TakeWithin());
    EXPECT_EQ(Store().Factor(reused), 1);
}

TEST_F(TextureStoreVariants, TextureMadeAtAScaleAsksForItsVariantAtOnce) {
    Store().UseScale(2.0);
    ASSERT_TRUE(TakeWithin());
    mData.Write("textures/b.png", pngtest::MakePng(4, 2));
    mData.Write("textures/b@2x.png", pngtest::MakePng(8, 4));
    const uint32_t b = Store().Add(4, 2, std::vector<uint8_t>(4 * 2 * 4, 255).data());
    Store().SetSource(b, "textures/b.png");
    EXPECT_EQ(Store().Factor(b), 1) << "the 1x picture draws until the variant is in";
    ASSERT_TRUE(TakeWithin());
    EXPECT_EQ(Store().Factor(b), 2);
    Store().Remove(b);
}

// A read that never ends (a hung network share) does not hold up the end: stopping returns at once, the
// read's result is thrown away when it comes, and a later scale is read by a new worker.
TEST_F(TextureStoreVariants, StoppingDuringAStalledReadDoesNotWaitForIt) {
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    Store().SetVariantReader([&entered, released](const sdlbackend::VariantLoader::Job& job) {
        entered.set_value();
        released.wait();
        return pfcommon::LoadVariant(str(job.name), job.width, job.height, job.factor);
    });
    Store().UseScale(2.0);
    entered.get_future().wait();
    Store().StopLoading(); // a join here would wait for the release below, which never comes first
    release.set_value();
    Store().SetVariantReader(nullptr);
    EXPECT_FALSE(TakeWithin()) << "the stalled read's pixels are dropped";
    EXPECT_EQ(Store().Factor(mId), 1);

    Store().UseScale(1.0);
    Store().UseScale(2.0);
    ASSERT_TRUE(TakeWithin());
    EXPECT_EQ(Store().Factor(mId), 2);
}

} // namespace
