// Sounds on the real backend: the device opens in the background, a real Ogg Vorbis file loads and
// plays, plays overlap, broken files give an empty handle, and without a device (none there, or one that
// fails to open) the game loads its sounds and stays silent.
#include "app/pflib.h"
#include "pflib/backend.h"
#include "pflib/sdl/sdl_backend.h"
#include "pflib/sdl/sound_mixer.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

auto& Mixer() {
    return sdlbackend::SoundMixer::Instance();
}

class RealSound : public ::testing::Test {
  protected:
    void SetUp() override { TFile::SetDataRoot(VORPELUND_DATA_DIR); }
    void TearDown() override {
        sdlbackend::Shutdown();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        TSound::SetMuted(false);
    }
};

TEST_F(RealSound, TheDeviceOpensInTheBackgroundAndASoundPlays) {
    sdlbackend::StartAudio();
    ASSERT_TRUE(Mixer().WaitUntilSettled()) << SDL_GetError();
    TSoundRef sound = TSound::Get("sounds/blast.ogg");
    ASSERT_TRUE(sound);
    EXPECT_EQ(TSound::Get("sounds/blast.ogg"), sound) << "the cache shares one decoded sound";
    const TSoundInstance play = sound->Play();
    EXPECT_GE(play.channel, 0);
    EXPECT_EQ(Mixer().Mixer().ActiveVoices(), 1);
}

TEST_F(RealSound, PlaysOverlapAndTheOldestGivesWayWhenAllVoicesAreBusy) {
    sdlbackend::StartAudio();
    ASSERT_TRUE(Mixer().WaitUntilSettled());
    TSoundRef sound = TSound::Get("sounds/blast.ogg");
    ASSERT_TRUE(sound);
    std::set<int> channels;
    for (int i = 0; i < sdlbackend::SoundMixer::kChannels; ++i) {
        channels.insert(sound->Play().channel);
    }
    EXPECT_EQ(channels.size(), size_t(sdlbackend::SoundMixer::kChannels));
    EXPECT_EQ(channels.count(-1), 0u);
    EXPECT_GE(sound->Play().channel, 0) << "a new play still sounds with every voice busy";
}

TEST_F(RealSound, FreeingASoundThatPlaysStopsItFirst) {
    sdlbackend::StartAudio();
    ASSERT_TRUE(Mixer().WaitUntilSettled());
    TSoundRef sound = TSound::Get("sounds/blast.ogg");
    ASSERT_TRUE(sound);
    sound->Play();
    sound.reset();
    EXPECT_EQ(Mixer().Mixer().ActiveVoices(), 0);
}

TEST_F(RealSound, BrokenOrForeignFilesGiveAnEmptyHandleAndLeakNothing) {
    TempFolder folder;
    std::ifstream in(std::string(VORPELUND_DATA_DIR) + "/sounds/blast.ogg", std::ios::binary);
    const std::string real((std::istreambuf_iterator<char>(in)), {});
    folder.Write("cut.ogg", real.substr(0, 64));
    folder.Write("oggs.ogg", "OggS");
    folder.Write("garbage.ogg", std::string("OggS\1\2\3\4\5\6\7\x08", 12));
    folder.Write("empty.ogg", "");
    folder.Write("sound.wav", std::string("RIFF\x24\0\0\0WAVEfmt ", 16));
    for (int round = 0; round < 3; ++round) {
        for (const char* name :
             {"none.ogg", "cut.ogg", "oggs.ogg", "garbage.ogg", "empty.ogg", "sound.wav", ""}) {
            EXPECT_FALSE(TSound::Get(name)) << name;
        }
    }
    EXPECT_EQ(pfbackend::PlaySound(nullptr), -1);
}

// No driver there, and a driver whose device cannot open (the disk driver told to write into a folder
// that does not exist): sounds still load, plays are silent, nothing waits.
TEST_F(RealSound, WithoutAWorkingDeviceSoundsLoadAndPlaySilently) {
    struct Case {
        const char* driver;
        const char* file;
    };
    for (const Case c : {Case{"no-such-driver", nullptr}, Case{"disk", "/no/such/folder/out.raw"}}) {
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        if (c.file) {
            setenv("SDL_DISKAUDIOFILE", c.file, 1);
        }
        sdlbackend::StartAudio();
        EXPECT_FALSE(Mixer().WaitUntilSettled()) << c.driver;
        TSoundRef sound = TSound::Get("sounds/blast.ogg");
        ASSERT_TRUE(sound) << c.driver;
        EXPECT_EQ(sound->Play().channel, -1) << c.driver;
        sdlbackend::Shutdown();
        unsetenv("SDL_DISKAUDIOFILE");
    }
}

uint32_t gNow = 100000;

// The device's first attempt fails on the test's clock; the blast is loaded all the same.
TSoundRef StartWithoutADevice() {
    Mixer().SetClock([] { return gNow; });
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    sdlbackend::StartAudio();
    EXPECT_FALSE(Mixer().WaitUntilSettled());
    return TSound::Get("sounds/blast.ogg");
}

TEST_F(RealSound, ADeviceThatComesLaterIsPickedUpAtALaterSoundWhichIsHeard) {
    const TSoundRef sound = StartWithoutADevice();
    ASSERT_TRUE(sound);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Asked again only after a pause, so a missing device costs nothing click after click.
    gNow += sdlbackend::SoundMixer::kRetryMs - 1;
    EXPECT_EQ(sound->Play().channel, -1);
    EXPECT_FALSE(Mixer().WaitUntilSettled());
    gNow += 1;
    // As after a sound server's restart: the sound that finds the device missing starts the new
    // attempt, and plays once the device is there instead of being lost.
    EXPECT_GE(sound->Play().channel, 0) << "this sound starts the new attempt";
    EXPECT_TRUE(Mixer().WaitUntilSettled());
    EXPECT_EQ(Mixer().Mixer().ActiveVoices(), 1);
    EXPECT_GE(sound->Play().channel, 0);
    Mixer().SetClock(nullptr);
}

TEST_F(RealSound, AFailedAttemptDropsTheSoundsHandedOverMeanwhile) {
    const TSoundRef sound = StartWithoutADevice();
    ASSERT_TRUE(sound);
    gNow += sdlbackend::SoundMixer::kRetryMs;
    sound->Play(); // starts an attempt that fails as well
    EXPECT_FALSE(Mixer().WaitUntilSettled());
    EXPECT_EQ(sound->Play().channel, -1);
    EXPECT_EQ(Mixer().Mixer().ActiveVoices(), 0) << "nothing waits to play at a later device";
    Mixer().SetClock(nullptr);
}

TEST_F(RealSound, MutingReachesTheMixer) {
    TSound::SetMuted(true);
    EXPECT_TRUE(TSound::IsMuted());
    EXPECT_TRUE(Mixer().Mixer().IsMuted());
    TSound::SetMuted(false);
    EXPECT_FALSE(Mixer().Mixer().IsMuted());
}

} // namespace
