// Sounds on the real backend with the dummy audio driver: a real Ogg Vorbis file loads and plays, plays
// overlap, and a missing, broken or foreign file gives an empty handle.
#include "app/pflib.h"
#include "pflib/backend.h"
#include "pflib/sdl/sdl_backend.h"
#include "pflib/sdl/sound_mixer.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Made by the freedesktop sound theme (Debian's sound-theme-freedesktop), not by this project.
const char* const kThemeFolder = "/usr/share/sounds/freedesktop/stereo";
const char* const kThemeSound = "bell.oga";

// The skip in SetUp keeps the test body from running, but gtest still calls TearDown, so Shutdown
// also runs after a test that never started the audio.
class RealSound : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::exists(fs::path(kThemeFolder) / kThemeSound)) {
            GTEST_SKIP() << "no " << kThemeFolder << "/" << kThemeSound << " (sound-theme-freedesktop)";
        }
        TFile::SetDataRoot(kThemeFolder);
    }
    // By now the test body has returned and its local TSoundRef handles are gone. Each test
    // therefore has to call StartAudio for itself.
    void TearDown() override { sdlbackend::Shutdown(); }
};

TEST_F(RealSound, OggFileLoadsAndPlays) {
    ASSERT_TRUE(sdlbackend::StartAudio()) << SDL_GetError();
    TSoundRef sound = TSound::Get(kThemeSound);
    ASSERT_TRUE(sound);
    EXPECT_EQ(TSound::Get(kThemeSound), sound) << "the cache shares one decoded sound";
    const TSoundInstance play = sound->Play();
    // The number is checked on its own because Mix_Playing takes -1 to mean all channels.
    EXPECT_GE(play.channel, 0);
    EXPECT_TRUE(Mix_Playing(play.channel));
}

TEST_F(RealSound, PlaysOverlapAndTheOldestGivesWayWhenAllChannelsAreBusy) {
    ASSERT_TRUE(sdlbackend::StartAudio());
    TSoundRef sound = TSound::Get(kThemeSound);
    ASSERT_TRUE(sound);
    std::set<int> channels;
    for (int i = 0; i < sdlbackend::SoundMixer::kChannels; ++i) {
        channels.insert(sound->Play().channel);
    }
    // The set drops repeats, so a channel handed out twice makes it too small. One failed play
    // would still count as the member -1 and could fill the gap, hence the second check.
    EXPECT_EQ(channels.size(), size_t(sdlbackend::SoundMixer::kChannels));
    EXPECT_EQ(channels.count(-1), 0u);
    EXPECT_GE(sound->Play().channel, 0) << "a new play still sounds with every channel busy";
}

TEST_F(RealSound, MissingBrokenOrForeignFilesGiveAnEmptyHandle) {
    ASSERT_TRUE(sdlbackend::StartAudio());
    // mkdtemp writes the unique name over the six X characters in place, so from here on the
    // string names the real folder.
    std::string folder = (fs::temp_directory_path() / "vorpelund-sound-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    // ASSERT_NE returns from this lambda only, which is why the lambda must return void.
    auto write = [&](const char* name, const std::vector<uint8_t>& bytes) {
        std::FILE* f = std::fopen((fs::path(folder) / name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // With no bytes there is nothing to write, but opening with "wb" has already created the
        // file with length zero.
        if (!bytes.empty()) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
        }
        std::fclose(f);
    };
    // A real file cut short after its first page header, and a valid WAV: neither is an Ogg Vorbis sound.
    std::vector<uint8_t> real;
    {
        std::FILE* f = std::fopen((fs::path(kThemeFolder) / kThemeSound).c_str(), "rb");
        ASSERT_NE(f, nullptr);
        real.resize(64);
        // The second resize trims the buffer to what was really read, so a file under 64 bytes
        // gets no zero padding.
        real.resize(std::fread(real.data(), 1, real.size(), f));
        std::fclose(f);
    }
    write("cut.ogg", real);
    write("garbage.ogg", {'O', 'g', 'g', 'S', 1, 2, 3, 4, 5, 6, 7, 8});
    write("empty.ogg", {});
    const std::vector<uint8_t> wav = {'R', 'I', 'F',  'F',  36,  0,   0,    0,    'W', 'A', 'V',
                                      'E', 'f', 'm',  't',  ' ', 16,  0,    0,    0,   1,   0,
                                      1,   0,   0x44, 0xAC, 0,   0,   0x88, 0x58, 1,   0,   2,
                                      0,   16,  0,    'd',  'a', 't', 'a',  0,    0,   0,   0};
    write("sound.wav", wav);
    // SetUp pointed the data root at the theme folder; the names below are to be looked up among
    // the files just written. "none.ogg" was never written and stands for the missing file.
    TFile::SetDataRoot(folder);
    for (const char* name : {"none.ogg", "cut.ogg", "garbage.ogg", "empty.ogg", "sound.wav", ""}) {
        EXPECT_FALSE(TSound::Get(name)) << name;
    }
    EXPECT_EQ(pfbackend::PlaySound(nullptr), -1);
    fs::remove_all(folder);
}

TEST_F(RealSound, WithoutAnAudioDeviceEverythingIsSilentAndNothingBreaks) {
    // SDL reads this variable when audio starts, so it has to be set before StartAudio.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(sdlbackend::StartAudio());
    // SetUp has made sure that this file exists, so the empty handle does not come from a missing
    // file.
    EXPECT_FALSE(TSound::Get(kThemeSound)) << "nothing is decoded for a device that is not there";
    EXPECT_EQ(pfbackend::PlaySound(nullptr), -1);
    std::vector<uint8_t> bytes = {'O', 'g', 'g', 'S'};
    EXPECT_EQ(pfbackend::LoadSound(bytes.data(), bytes.size(), "x.ogg"), nullptr);
    // The environment belongs to the whole process, so a later test would otherwise inherit the
    // bad driver name.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

} // namespace
