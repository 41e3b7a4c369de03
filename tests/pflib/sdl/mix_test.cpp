// The mixer offline, on the shipped sounds through the engine's own decoder: no pair of sounds and no
// blast + points + click at any offset within 300 ms reaches full scale; a sound alone comes out as
// itself at the fixed gain, and placed anywhere in the stereo field at or under -6 dBFS; the limiter's
// curve, constant-power placing, voice stealing and muting.
#include "pflib/sdl/sound_mixer.h"
#include "pflib/sdl/voice_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using sdlbackend::MixSound;
using sdlbackend::VoiceMixer;

constexpr int kMsFrames = VoiceMixer::kRate / 1000;
// The shipped sounds, loaded in this order: blast, points, click, hover, refused click.
constexpr int kSounds = 5;

class ShippedMix : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        for (const char* name : {"blast", "points_pick", "menu_click", "menu_over", "refuse"}) {
            std::ifstream in(std::string(VORPELUND_DATA_DIR) + "/sounds/" + name + ".ogg", std::ios::binary);
            const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
            sounds.push_back(
                static_cast<MixSound*>(sdlbackend::SoundMixer::Instance().Load(bytes.data(), bytes.size())));
            ASSERT_NE(sounds.back(), nullptr) << name;
        }
    }
    static void TearDownTestSuite() {
        for (MixSound* sound : sounds) {
            sdlbackend::SoundMixer::Instance().Free(sound);
        }
        sounds.clear();
    }
    static MixSound* Sound(int i) { return sounds[size_t(i)]; }
    static inline std::vector<MixSound*> sounds;
};

struct Start {
    const MixSound* sound;
    int atMs;
};

// Mixes the plays, each started at its time (the earliest at 0), until all have ended; the peak of the
// output.
float MixPeak(std::vector<Start> starts) {
    const int first = std::min_element(starts.begin(), starts.end(), [](auto& a, auto& b) {
                          return a.atMs < b.atMs;
                      })->atMs;
    std::sort(starts.begin(), starts.end(), [](auto& a, auto& b) { return a.atMs < b.atMs; });
    VoiceMixer mixer;
    std::vector<float> out;
    float peak = 0.0f;
    size_t now = 0;
    auto mixUntil = [&](size_t frame) {
        out.resize(2 * (frame - now));
        mixer.Mix(out.data(), frame - now);
        for (const float s : out) {
            peak = std::max(peak, std::fabs(s));
        }
        now = frame;
    };
    for (const Start& start : starts) {
        mixUntil(size_t(start.atMs - first) * kMsFrames);
        mixer.Play(start.sound);
    }
    while (mixer.ActiveVoices() > 0) {
        mixUntil(now + 4800);
    }
    return peak;
}

TEST_F(ShippedMix, NoPairAndNoBlastPointsClickReachesFullScaleAtAnyOffset) {
    float worst = 0.0f;
    for (int a = 0; a < kSounds; ++a) {
        for (int b = a; b < kSounds; ++b) {
            for (int offset = -300; offset <= 300; offset += 5) {
                const float peak = MixPeak({{Sound(a), 0}, {Sound(b), offset}});
                ASSERT_LT(peak, 1.0f) << "sounds " << a << " and " << b << " " << offset << " ms apart";
                worst = std::max(worst, peak);
            }
        }
    }
    // The click in 20 ms steps: 5 ms on both axes takes minutes under the sanitizers, and finds nothing
    // the pairs above do not.
    for (int points = -300; points <= 300; points += 5) {
        for (int click = -300; click <= 300; click += 20) {
            const float peak = MixPeak({{Sound(0), 0}, {Sound(1), points}, {Sound(2), click}});
            ASSERT_LT(peak, 1.0f) << "points at " << points << " ms, click at " << click << " ms";
            worst = std::max(worst, peak);
        }
    }
    EXPECT_LE(worst, VoiceMixer::kCeiling);
    std::printf("worst overlap peaks at %.2f dBFS\n", 20.0 * std::log10(double(worst)));
}

TEST_F(ShippedMix, ASoundAloneIsItselfAtTheFixedGain) {
    for (int i = 0; i < kSounds; ++i) {
        const MixSound& sound = *Sound(i);
        VoiceMixer mixer;
        mixer.Play(&sound);
        std::vector<float> out(2 * sound.Frames());
        mixer.Mix(out.data(), sound.Frames());
        double cross = 0.0, in2 = 0.0, out2 = 0.0;
        for (size_t f = 0; f < sound.Frames(); ++f) {
            const double x = sound.samples[f];
            EXPECT_EQ(out[2 * f], out[2 * f + 1]) << "a mono sound is the same on both sides";
            cross += x * out[2 * f];
            in2 += x * x;
            out2 += double(out[2 * f]) * out[2 * f];
        }
        EXPECT_GT(cross / std::sqrt(in2 * out2), 0.99999) << "sound " << i;
        EXPECT_NEAR(std::sqrt(out2 / in2), VoiceMixer::kHeadroom, 1e-4) << "sound " << i;
    }
}

TEST_F(ShippedMix, SixteenBlastsAtOnceStayBelowTheCeiling) {
    std::vector<Start> starts(VoiceMixer::kVoices, Start{Sound(0), 0});
    const float peak = MixPeak(starts);
    EXPECT_LE(peak, VoiceMixer::kCeiling);
    EXPECT_GT(peak, VoiceMixer::kKnee) << "the limiter was reached";
}

// A blast from the board's left or a landing at the panel's right, wherever it is placed: one play of any
// shipped sound stays at or under -6 dBFS on both sides.
TEST_F(ShippedMix, EveryPlacedPlayPeaksAtOrUnderMinusSixDBFS) {
    const float minusSix = std::pow(10.0f, -6.0f / 20.0f);
    float worst = 0.0f;
    for (int i = 0; i < kSounds; ++i) {
        for (float pan = -1.0f; pan <= 1.0f; pan += 0.125f) {
            float left = 0.0f;
            float right = 0.0f;
            VoiceMixer::PanGains(pan, left, right);
            VoiceMixer mixer;
            mixer.Play(Sound(i), left, right);
            std::vector<float> out(2 * Sound(i)->Frames());
            mixer.Mix(out.data(), Sound(i)->Frames());
            float peak = 0.0f;
            for (const float sample : out) {
                peak = std::max(peak, std::fabs(sample));
            }
            EXPECT_LE(peak, minusSix) << "sound " << i << " at " << pan;
            worst = std::max(worst, peak);
        }
    }
    std::printf("worst placed play peaks at %.2f dBFS\n", 20.0 * std::log10(double(worst)));
}

TEST(VoiceMixer, LimiterIsPlainBelowTheKneeAndNeverPassesTheCeiling) {
    struct Case {
        float in;
        float low;
        float high;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f},
        {0.3f, 0.3f, 0.3f},
        {VoiceMixer::kKnee, VoiceMixer::kKnee, VoiceMixer::kKnee},
        {0.8f, VoiceMixer::kKnee, 0.8f},
        {1.0f, VoiceMixer::kKnee, VoiceMixer::kCeiling},
        {16.0f, 0.9f, VoiceMixer::kCeiling},
        {1e30f, 0.9f, VoiceMixer::kCeiling},
    };
    for (const Case& c : cases) {
        const float out = VoiceMixer::Limit(c.in);
        EXPECT_GE(out, c.low) << c.in;
        EXPECT_LE(out, c.high) << c.in;
        EXPECT_EQ(VoiceMixer::Limit(-c.in), -out) << "symmetric at " << c.in;
    }
    float last = 0.0f;
    for (float x = 0.0f; x < 4.0f; x += 0.001f) {
        const float out = VoiceMixer::Limit(x);
        ASSERT_GE(out, last) << "not rising at " << x;
        last = out;
    }
}

MixSound Constant(float level, size_t frames) {
    return MixSound{1, std::vector<float>(frames, level)};
}

TEST(VoiceMixer, WithEveryVoiceBusyTheOldestPlayGivesWay) {
    std::vector<MixSound> sounds;
    for (int i = 0; i <= VoiceMixer::kVoices; ++i) {
        sounds.push_back(Constant(0.01f, 1000));
    }
    VoiceMixer mixer;
    std::vector<int> voices;
    for (int i = 0; i < VoiceMixer::kVoices; ++i) {
        voices.push_back(mixer.Play(&sounds[size_t(i)]));
    }
    const int firstVoice = voices.front();
    std::sort(voices.begin(), voices.end());
    EXPECT_EQ(std::unique(voices.begin(), voices.end()), voices.end()) << "each play its own voice";
    EXPECT_EQ(mixer.Play(&sounds.back()), firstVoice) << "the first play's voice is taken";
    EXPECT_EQ(mixer.Play(nullptr), -1);
    EXPECT_EQ(mixer.ActiveVoices(), VoiceMixer::kVoices);
    // Stopping one sound frees its voice at once, as freeing a sound needs.
    mixer.Stop(&sounds.back());
    EXPECT_EQ(mixer.ActiveVoices(), VoiceMixer::kVoices - 1);
    MixSound empty;
    EXPECT_EQ(mixer.Play(&empty), -1);
}

// Constant power: moved across the field a sound keeps its loudness (left² + right² as one side alone),
// leans to the side asked for, and is silent on the far side at either edge.
TEST(VoiceMixer, APlacedPlayKeepsItsPowerAndLeansWhereAsked) {
    struct Case {
        float pan;
        float leftOverRight; // < 0: left quieter, 0: equal, > 0: left louder
        bool silentLeft, silentRight;
    } cases[] = {
        {-1.0f, 1.0f, false, true},  {-0.5f, 1.0f, false, false}, {0.0f, 0.0f, false, false},
        {0.3f, -1.0f, false, false}, {1.0f, -1.0f, true, false},  {-7.0f, 1.0f, false, true},
        {7.0f, -1.0f, true, false},
    };
    const MixSound mono = Constant(0.4f, 480);
    const MixSound stereo{2, std::vector<float>(2 * 480, 0.4f)};
    for (const Case& c : cases) {
        for (const MixSound* sound : {&mono, &stereo}) {
            SCOPED_TRACE(::testing::Message() << "pan " << c.pan << ", " << sound->channels << " channels");
            float left = 0.0f;
            float right = 0.0f;
            VoiceMixer::PanGains(c.pan, left, right);
            VoiceMixer mixer;
            mixer.Play(sound, left, right);
            std::vector<float> out(2 * 480);
            mixer.Mix(out.data(), 480);
            const float l = out[100];
            const float r = out[101];
            const float alone = 0.4f * VoiceMixer::kHeadroom;
            EXPECT_NEAR(l * l + r * r, alone * alone, 1e-6f);
            EXPECT_LE(std::max(l, r), alone + 1e-6f) << "never louder on a side than alone";
            if (c.leftOverRight > 0.0f) {
                EXPECT_GT(l, r);
            } else if (c.leftOverRight < 0.0f) {
                EXPECT_LT(l, r);
            } else {
                EXPECT_NEAR(l, r, 1e-6f);
            }
            EXPECT_EQ(c.silentLeft, std::fabs(l) < 1e-6f);
            EXPECT_EQ(c.silentRight, std::fabs(r) < 1e-6f);
        }
    }
}

TEST(VoiceMixer, MutingFadesEverythingOutWithinMillisecondsAndBack) {
    const MixSound sound = Constant(0.4f, 48000);
    VoiceMixer mixer;
    mixer.Play(&sound);
    std::vector<float> out(2 * 480);
    mixer.Mix(out.data(), 480);
    EXPECT_FLOAT_EQ(out.back(), 0.4f * VoiceMixer::kHeadroom);

    mixer.SetMuted(true);
    EXPECT_TRUE(mixer.IsMuted());
    mixer.Mix(out.data(), 480);
    EXPECT_GT(out[0], 0.0f) << "a fade, not a cut";
    EXPECT_EQ(out.back(), 0.0f) << "silent 10 ms after muting";
    EXPECT_EQ(mixer.ActiveVoices(), 1) << "sounds go on, unheard";

    mixer.SetMuted(false);
    mixer.Mix(out.data(), 480);
    EXPECT_FLOAT_EQ(out.back(), 0.4f * VoiceMixer::kHeadroom);
}

} // namespace
