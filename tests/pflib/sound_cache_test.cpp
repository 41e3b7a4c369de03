// The sound cache: Ogg Vorbis files give shared handles, plays are recorded, anything else gives no sound.
#include "app/pflib.h"
#include "pflib/headless/headless.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Checks that sounds are shared by name, that unusable files give an empty handle, and that
// lookups and plays are recorded in order. Each test starts from a reset headless backend and a
// scratch data folder holding one real sound and several broken ones. TSound::Get resolves names
// in that folder, while the backend's live count and record list show what the cache did.
class SoundCache : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::Reset();
        // The backend plays nothing but vets each file as the game does: a whole Ogg Vorbis stream.
        mData.Copy("sounds/blast.ogg", std::filesystem::path(VORPELUND_DATA_DIR) / "sounds/blast.ogg");
        mData.Write("sounds/text.ogg", "RIFF but not a sound");
        mData.Write("sounds/short.ogg", "Ogg");
        // The length 6 is needed because the literal holds a zero byte: without it the string
        // would end after "OggS". The 70 bytes open like a first Ogg page but hold no Vorbis
        // header, so checking the opening letters alone would wrongly accept them.
        mData.Write("sounds/only_capture.ogg", std::string("OggS\0\2", 6) + std::string(64, '\0'));
    }
    TempFolder mData;
};

TEST_F(SoundCache, SameNameSharesOneSoundUntilTheLastHandleGoes) {
    TSoundRef first = TSound::Get("sounds/blast.ogg");
    TSoundRef second = TSound::Get("sounds/blast.ogg");
    ASSERT_TRUE(first);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(first->GetName(), str("sounds/blast.ogg"));
    EXPECT_EQ(headless::LiveSounds(), 1);
    // Dropping one handle leaves the second holding the sound, so the count may reach 0 only after
    // both resets.
    first.reset();
    second.reset();
    EXPECT_EQ(headless::LiveSounds(), 0);
}

TEST_F(SoundCache, NoSoundForBadNames) {
    // The last name is the folder itself, which exists but is not a file.
    for (const char* name : {"", "sounds/missing.ogg", "sounds/text.ogg", "sounds/short.ogg",
                             "sounds/only_capture.ogg", "sounds"}) {
        EXPECT_FALSE(TSound::Get(name)) << '"' << name << '"';
    }
    EXPECT_EQ(headless::LiveSounds(), 0);
}

TEST_F(SoundCache, GetsAndPlaysAreRecorded) {
    const TSoundRef blast = TSound::Get("sounds/blast.ogg");
    // The failed lookup is recorded too, so two gets and two plays make the four records expected
    // below.
    TSound::Get("sounds/missing.ogg");
    ASSERT_TRUE(blast);
    blast->Play();
    blast->Play();

    const auto& sounds = headless::Sounds();
    ASSERT_EQ(sounds.size(), 4u);
    EXPECT_EQ(sounds[0].kind, headless::SoundRecord::kGet);
    EXPECT_EQ(sounds[0].name, "sounds/blast.ogg");
    EXPECT_TRUE(sounds[0].found);
    EXPECT_EQ(sounds[1].kind, headless::SoundRecord::kGet);
    EXPECT_EQ(sounds[1].name, "sounds/missing.ogg");
    EXPECT_FALSE(sounds[1].found);
    EXPECT_EQ(sounds[2].kind, headless::SoundRecord::kPlay);
    EXPECT_EQ(sounds[2].name, "sounds/blast.ogg");
    EXPECT_EQ(sounds[3].kind, headless::SoundRecord::kPlay);

    headless::ClearSounds();
    EXPECT_TRUE(headless::Sounds().empty());
}

TEST_F(SoundCache, RealOggVorbisFileLoads) {
    const std::filesystem::path real = "/usr/share/sounds/freedesktop/stereo/bell.oga";
    if (!std::filesystem::exists(real)) {
        GTEST_SKIP() << "no " << real << " (Debian's sound-theme-freedesktop)";
    }
    // Names are looked up inside the data folder, so the system's file has to be copied in before
    // it can be loaded.
    std::filesystem::copy_file(real, mData.Path() / "bell.ogg");
    EXPECT_TRUE(TSound::Get("bell.ogg"));
    EXPECT_FALSE(TSound::Get(real.string())) << "an absolute name leaves the data folder: refused";
}

} // namespace
