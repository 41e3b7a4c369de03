// The real sound decoder: the shipped sounds decode at their mastered levels; damaged, crafted, foreign
// and overlong files are refused; every shipped sound cut at each page, with a bad checksum or with a
// changed byte under a mended checksum is refused or decodes to a bounded sound, never a crash or hang.
#include "pflib/ogg_check.h"
#include "pflib/ogg_decode.h"
#include "pflib/sdl/sound_mixer.h"
#include "pflib/sdl/voice_mixer.h"
#include "tests/pflib/sdl/ogg_encode.h"
#include "tests/support/ogg_pages.h"

#include <gtest/gtest.h>

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A file that cannot be opened gives empty bytes, not an error, so the tests check the size, the
// page count or the decoder's answer before they rely on the content.
Bytes ReadData(const std::string& name) {
    std::ifstream in(std::string(VORPELUND_DATA_DIR) + "/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The blast has to stay ahead of the hover and refused-click sounds: the level test takes its peak
// on the way through this list and compares the later ones with it.
const char* const kShipped[] = {"sounds/blast.ogg", "sounds/points_pick.ogg", "sounds/menu_click.ogg",
                                "sounds/menu_over.ogg", "sounds/refuse.ogg"};

// The peak in dB relative to full scale: 0.5 gives about -6. The floor of 1e-9 turns silence or an
// empty sound into -180 instead of the logarithm of zero.
float PeakDb(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (const float s : samples) {
        peak = std::max(peak, std::fabs(s));
    }
    return 20.0f * std::log10(std::max(peak, 1e-9f));
}

// Samples are interleaved, so i / channels is the frame number and all channels of a frame carry
// the same value of a 440 Hz sine. The 0.25 amplitude, about -12 dBFS, leaves the lossy codec room
// to overshoot.
std::vector<float> Tone(double seconds, int channels, long rate) {
    std::vector<float> samples(size_t(seconds * double(rate)) * size_t(channels));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] =
            0.25f * float(std::sin(double(i / size_t(channels)) * 2.0 * M_PI * 440.0 / double(rate)));
    }
    return samples;
}

// A decoded sound the mixer can take: finite, within full scale, not longer than the cap.
void ExpectBounded(const oggsound::DecodedSound& sound, const std::string& what) {
    // Mono and stereo are the two layouts accepted, and the length is measured at the sound's own
    // rate, since no resampling has taken place yet.
    EXPECT_TRUE(sound.channels == 1 || sound.channels == 2) << what;
    EXPECT_LE(double(sound.Frames()), oggsound::kMaxSeconds * double(sound.rate)) << what;
    for (const float s : sound.samples) {
        // NaN compares false with everything, so the test against 1.0 alone would let it through.
        // The check returns at the first bad sample, so one broken sound gives one failure and not
        // thousands.
        if (!std::isfinite(s) || std::fabs(s) > 1.0f) {
            ADD_FAILURE() << what << ": sample " << s;
            return;
        }
    }
}

TEST(OggDecode, ShippedSoundsAreMonoAtTheMixRateWithHeadroom) {
    float blastPeak = 0.0f;
    for (const char* name : kShipped) {
        const Bytes bytes = ReadData(name);
        oggsound::DecodedSound sound;
        ASSERT_TRUE(oggsound::DecodeOggVorbis(bytes.data(), bytes.size(), sound)) << name;
        EXPECT_EQ(sound.channels, 1) << name;
        EXPECT_EQ(sound.rate, sdlbackend::VoiceMixer::kRate) << name << ": resampled at every load";
        EXPECT_LE(PeakDb(sound.samples), -6.0f) << name;
        if (std::string(name) == "sounds/blast.ogg") {
            blastPeak = PeakDb(sound.samples);
        }
        // 9 dB below the blast means at most about 0.35 times its peak amplitude.
        if (std::string(name) == "sounds/menu_over.ogg" || std::string(name) == "sounds/refuse.ogg") {
            EXPECT_LE(PeakDb(sound.samples), blastPeak - 9.0f)
                << name << " is not clearly quieter than a removal";
        }
    }
}

// Decoding keeps the file's own rate, and Load is the step that resamples: half a second is 22050
// frames at 44.1 kHz and 22050 * 48000 / 44100 = 24000 at the mix rate. The tolerances allow for a
// few frames more or less at the ends. The loaded sound belongs to the caller until Free.
TEST(OggDecode, StereoAndOtherRatesDecodeAndLoadAtTheMixRate) {
    const Bytes stereo = EncodeOggVorbis(Tone(0.5, 2, 44100), 2, 44100);
    oggsound::DecodedSound sound;
    ASSERT_TRUE(oggsound::DecodeOggVorbis(stereo.data(), stereo.size(), sound));
    EXPECT_EQ(sound.channels, 2);
    EXPECT_EQ(sound.rate, 44100);
    EXPECT_NEAR(double(sound.Frames()), 22050.0, 64.0);

    auto& mixer = sdlbackend::SoundMixer::Instance();
    void* loaded = mixer.Load(stereo.data(), stereo.size());
    ASSERT_NE(loaded, nullptr);
    const auto* mixable = static_cast<const sdlbackend::MixSound*>(loaded);
    EXPECT_EQ(mixable->channels, 2);
    EXPECT_NEAR(double(mixable->Frames()), 24000.0, 200.0) << "44.1 kHz brought to 48 kHz";
    mixer.Free(loaded);
}

// A fixture: a file and what is done to it.
struct Refused {
    const char* name;
    std::function<Bytes()> make;
};

// Works on its own copy, so the caller's bytes stay intact for the next case. Mending the
// checksums matters: otherwise the file would be refused for a bad page, and the header field
// under test would not be reached. An offset past the end throws from at().
Bytes Patched(Bytes bytes, size_t at, std::initializer_list<uint8_t> values) {
    for (const uint8_t v : values) {
        bytes.at(at++) = v;
    }
    oggpages::FixCrcs(bytes);
    return bytes;
}

// Where the setup header's first codebook starts: after "\5vorbis" and the book count.
size_t SetupBookAt(const Bytes& bytes) {
    // The array also holds a closing zero, hence the 7 characters searched for. The result skips
    // those 7 and the one byte of the book count. If the mark is not found, the offset lies past
    // the end and Patched throws.
    const char mark[] = "\x05vorbis";
    auto found = std::search(bytes.begin(), bytes.end(), mark, mark + 7);
    return size_t(found - bytes.begin()) + 8;
}

TEST(OggDecode, DamagedCraftedForeignAndOverlongFilesAreRefused) {
    const Bytes blast = ReadData("sounds/blast.ogg");
    ASSERT_GT(blast.size(), 200u);
    // The identification packet sits alone on the first page: 27 header bytes, one lacing value.
    const size_t id = 28;
    // Offsets into the identification packet: the channel count is at 11, the four-byte rate at
    // 12, and both block sizes share the byte at 28. Each case builds its bytes when the loop
    // calls make, and those that patch or cut the blast start from the same untouched copy.
    const Refused cases[] = {
        {"empty", [] { return Bytes(); }},
        {"just OggS",
         [] {
             return Bytes{'O', 'g', 'g', 'S'};
         }},
        {"the first 64 bytes", [&] { return Bytes(blast.begin(), blast.begin() + 64); }},
        {"headers only, no audio",
         [&] {
             const auto pages = oggpages::Split(blast);
             return Bytes(blast.begin(), blast.begin() + long(pages.at(1).offset + pages.at(1).size));
         }},
        {"a WAV file",
         [] {
             return Bytes{'R', 'I', 'F', 'F', 36, 0, 0,   0,   'W', 'A',  'V',  'E', 'f', 'm',  't',
                          ' ', 16,  0,   0,   0,  1, 0,   1,   0,   0x44, 0xAC, 0,   0,   0x88, 0x58,
                          1,   0,   2,   0,   16, 0, 'd', 'a', 't', 'a',  0,    0,   0,   0};
         }},
        {"garbage before the first page",
         [&] {
             Bytes b = {'x', 'y', 'z'};
             b.insert(b.end(), blast.begin(), blast.end());
             return b;
         }},
        {"a bad checksum on the last page",
         [&] {
             // The byte changes and the checksum is left as it was, so the mismatch is what gives
             // the page away.
             Bytes b = blast;
             b[b.size() - 10] ^= 0x5a;
             return b;
         }},
        {"a page missing in between",
         [&] {
             // The pages that remain keep their valid checksums, so the loss shows in the gap in
             // their sequence numbers.
             const auto pages = oggpages::Split(blast);
             Bytes b = blast;
             if (pages.size() > 3) {
                 b.erase(b.begin() + long(pages[2].offset),
                         b.begin() + long(pages[2].offset + pages[2].size));
             }
             return pages.size() > 3 ? b : Bytes();
         }},
        {"a second stream chained on",
         [&] {
             // Two complete files end to end, each well formed by itself; it is the chaining that
             // must be refused.
             Bytes b = blast;
             const Bytes other = EncodeOggVorbis(Tone(0.2, 1, 48000), 1, 48000, 7);
             b.insert(b.end(), other.begin(), other.end());
             return b;
         }},
        {"three channels", [] { return EncodeOggVorbis(Tone(0.2, 3, 48000), 3, 48000); }},
        {"rate 0",
         [&] {
             return Patched(blast, id + 12, {0, 0, 0, 0});
         }},
        {"rate 500 kHz",
         [&] {
             // Little-endian: 0x0007a120 is 500000.
             return Patched(blast, id + 12, {0x20, 0xa1, 0x07, 0});
         }},
        {"0 channels", [&] { return Patched(blast, id + 11, {0}); }},
        {"block sizes reversed", [&] { return Patched(blast, id + 28, {0x8b}); }},
        {"a codebook of dimension 0",
         [&] {
             // A codebook opens with three sync bytes, and its 16-bit dimension follows, hence the
             // 3.
             const size_t book = SetupBookAt(blast);
             return Patched(blast, book + 3, {0, 0});
         }},
        {"a broken codebook sync", [&] { return Patched(blast, SetupBookAt(blast), {'X'}); }},
        {"nine seconds of silence", [] { return EncodeOggVorbis(std::vector<float>(9 * 8000), 1, 8000); }},
    };
    // Each file goes through the decoder and through the mixer's Load, which must agree. A refusal
    // must also leave no samples behind, so no caller can play half a sound.
    for (const Refused& c : cases) {
        const Bytes bytes = c.make();
        oggsound::DecodedSound sound;
        EXPECT_FALSE(oggsound::DecodeOggVorbis(bytes.data(), bytes.size(), sound)) << c.name;
        EXPECT_TRUE(sound.samples.empty()) << c.name;
        EXPECT_EQ(sdlbackend::SoundMixer::Instance().Load(bytes.data(), bytes.size()), nullptr) << c.name;
    }
}

// Fixtures are read from the source tree, not from the game's data. The caller's size check keeps
// a missing file from passing as a refused one.
Bytes ReadFixture(const std::string& name) {
    std::ifstream in(std::string(VORPELUND_SOURCE_DIR) + "/tests/pflib/sdl/fixtures/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Well-formed files made by fixtures/craft_sound.py from the blast. libvorbisfile opens the first, and it
// kills an unguarded decoder with a division by zero (SIGFPE) at its first audio packet; the second
// (repeated floor points) libvorbis refuses itself, and the check must as well.
TEST(OggDecode, HeadersTheDecoderWouldTripOnAreRefusedBeforeItSeesThem) {
    for (const char* name : {"residue_dim0.ogg", "floor_repeat.ogg"}) {
        Bytes bytes = ReadFixture(name);
        ASSERT_GT(bytes.size(), 1000u) << name;
        // The read position in the bytes, handed to the callback as its void pointer. A lambda
        // that captures nothing is what converts to the plain function pointer libvorbisfile
        // wants, so the state has to travel this way.
        struct Source {
            Bytes* bytes;
            size_t at = 0;
        } source{&bytes};
        // Reads like fread: whole units are copied, and their count is returned, 0 at the end.
        // With no seek, close or tell function the stream counts as unseekable and the bytes stay
        // the test's own. Opening then parses the headers without decoding audio, which is why
        // this process survives the first fixture.
        const ov_callbacks callbacks = {[](void* out, size_t unit, size_t count, void* from) -> size_t {
                                            auto* s = static_cast<Source*>(from);
                                            const size_t taken =
                                                std::min(count * unit, s->bytes->size() - s->at) / unit;
                                            std::memcpy(out, s->bytes->data() + s->at, taken * unit);
                                            s->at += taken * unit;
                                            return taken;
                                        },
                                        nullptr, nullptr, nullptr};
        OggVorbis_File file;
        const bool opens = ov_open_callbacks(&source, &file, nullptr, 0, callbacks) == 0;
        // A failed open has already cleaned up after itself, so ov_clear is for an opened file.
        if (opens) {
            ov_clear(&file);
        }
        if (std::string(name) == "residue_dim0.ogg") {
            EXPECT_TRUE(opens) << "libvorbisfile takes the headers of " << name;
        }
        oggsound::DecodedSound sound;
        EXPECT_FALSE(oggsound::DecodeOggVorbis(bytes.data(), bytes.size(), sound)) << name;
        EXPECT_EQ(sdlbackend::SoundMixer::Instance().Load(bytes.data(), bytes.size()), nullptr) << name;
    }
}

// The accepted side of the length limit; the nine seconds of silence among the refused files are
// the other side.
TEST(OggDecode, SevenSecondsAreStillASound) {
    const Bytes bytes = EncodeOggVorbis(std::vector<float>(7 * 8000), 1, 8000);
    oggsound::DecodedSound sound;
    EXPECT_TRUE(oggsound::DecodeOggVorbis(bytes.data(), bytes.size(), sound));
}

// Every shipped sound, cut at and inside every page, every page with a bad checksum, and bytes spread
// over every page changed with the checksums mended: the decoder says no or gives a bounded sound, and
// the mixer plays what it gives.
TEST(OggDecode, FaultMatrixOverTheShippedSounds) {
    int refused = 0;
    int played = 0;
    // One damaged file through decoder and mixer. Both outcomes are fine and are counted; what
    // fails the test is an unbounded sound or a voice that does not end.
    auto attempt = [&](const Bytes& bytes, const std::string& what) {
        oggsound::DecodedSound sound;
        if (!oggsound::DecodeOggVorbis(bytes.data(), bytes.size(), sound)) {
            ++refused;
            return;
        }
        ++played;
        ExpectBounded(sound, what);
        // Goes straight to the voice mixer without resampling: a changed header may give another
        // rate, and the pitch does not matter here. The mixer keeps a pointer to the sound, so mix
        // is declared first and outlives it.
        sdlbackend::MixSound mix{sound.channels, sound.samples};
        sdlbackend::VoiceMixer mixer;
        mixer.Play(&mix);
        std::vector<float> out(2 * 4096);
        // Runs at least one block past the end: 10000 frames take four blocks of 4096, where three
        // would cover them. By then the voice must have been released.
        for (size_t done = 0; done < mix.Frames() + 4096; done += 4096) {
            mixer.Mix(out.data(), 4096);
        }
        EXPECT_EQ(mixer.ActiveVoices(), 0) << what;
    };
    for (const char* name : kShipped) {
        const Bytes original = ReadData(name);
        const auto pages = oggpages::Split(original);
        // Three pages are the least that hold the headers and some audio; this also stops the test
        // if the file could not be read.
        ASSERT_GE(pages.size(), 3u) << name;
        for (size_t p = 0; p < pages.size(); ++p) {
            const std::string at = std::string(name) + " page " + std::to_string(p);
            const size_t end = pages[p].offset + pages[p].size;
            // After the last page this cut keeps every page, so the undamaged sound is tried as
            // well.
            attempt(Bytes(original.begin(), original.begin() + long(end)), at + ", cut after it");
            attempt(Bytes(original.begin(), original.begin() + long(pages[p].offset + pages[p].size / 2)),
                    at + ", cut inside it");
            Bytes bad = original;
            // The page checksum starts at byte 22 of the page header. One flipped bit there, left
            // unmended, spoils the page while its content stays right.
            bad[pages[p].offset + 22] ^= 0x01;
            attempt(bad, at + ", bad checksum");
            for (int k = 1; k <= 48; ++k) {
                // Skips the 27 fixed header bytes and spreads 48 places over the segment table and
                // the body. A page of 4927 bytes is hit from 127 to 4827 in steps of 100; on a
                // page with fewer than 48 bytes after the header some places repeat. k / 49 stays
                // below 1, so the place never leaves the page.
                const size_t byte = pages[p].offset + 27 + (pages[p].size - 27) * size_t(k) / 49;
                // All bits, the lowest and the highest: large and small changes to lengths, counts
                // and coded data.
                for (const uint8_t flip : {uint8_t(0xff), uint8_t(0x01), uint8_t(0x80)}) {
                    Bytes changed = original;
                    changed[byte] ^= flip;
                    // With the checksum mended the damage gets past the page check and reaches the
                    // header and audio parsing.
                    oggpages::FixCrcs(changed);
                    attempt(changed, at + ", byte " + std::to_string(byte) + " changed");
                }
            }
        }
    }
    // Both outcomes must occur, otherwise the matrix would have tried just one side: a decoder
    // that refuses everything would pass each attempt.
    EXPECT_GT(refused, 0);
    EXPECT_GT(played, 0);
    std::printf("fault matrix: %d refused, %d played\n", refused, played);
}

} // namespace
