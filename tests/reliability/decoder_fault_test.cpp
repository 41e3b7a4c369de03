// The whole game with one image or sound of its data damaged the way real files break: cut at every
// chunk or page boundary and inside the first ancillary chunk, a checksum wrong, a huge size declared. It
// must start, play, stay silent and end cleanly, the damaged file simply absent.
//
// The images go through the engine's real PNG decoder and the sounds through the game's own Ogg Vorbis
// check (both backends share them): a damaged file the check refuses is absent, as in the game.
#include "pflib/backend.h"
#include "pflib/headless/headless.h"
#include "pflib/png_decode.h"
#include "tests/reliability/data_copy_suite.h"
#include "tests/reliability/game_session.h"
#include "tests/reliability/random_player.h"
#include "tests/support/ogg_pages.h"
#include "tests/support/png_chunks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// A budget of events rather than drawn frames: the player counts each event it hands to the game,
// mouse and key events included.
constexpr uint64_t kFrames = 400;

// Holds the complete damaged content, made from the shipped file before the first test runs, so a
// test only has to write it out.
struct DecoderCase {
    std::string file; // relative to the data folder
    // Becomes part of the test name, so it must differ between the cases of one file.
    std::string damage;
    std::string bytes;
    bool isImage = false;
};

// A file that can't be opened gives an empty string, not an error.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<DecoderCase> PngCases(const std::string& file, const std::string& png) {
    const std::vector<pngtest::Chunk> chunks = pngtest::Chunks(png);
    std::vector<DecoderCase> cases;
    auto add = [&](const std::string& damage, std::string bytes) {
        cases.push_back({file, damage, std::move(bytes), true});
    };
    // The PNG signature is 8 bytes long, so no chunk is left at all.
    add("signature_only", png.substr(0, 8));
    // The last chunk is left out because a cut after it would give the whole, undamaged file. With
    // IHDR, IDAT and IEND the cuts come after chunks 0 and 1. The index in the name keeps several
    // IDAT chunks apart.
    for (size_t i = 0; i + 1 < chunks.size(); ++i) {
        add("cut_after_" + std::to_string(i) + "_" + chunks[i].type, png.substr(0, chunks[i].End()));
    }
    // An image without an ancillary chunk simply gets no such cases.
    if (const pngtest::Chunk* ancillary = pngtest::FirstAncillary(chunks)) {
        add("cut_inside_" + ancillary->type, png.substr(0, ancillary->Data() + 2));
        add("bad_crc_" + ancillary->type, pngtest::WithBadCrc(png, *ancillary));
    }
    if (const pngtest::Chunk* pixels = pngtest::First(chunks, "IDAT")) {
        add("bad_crc_IDAT", pngtest::WithBadCrc(png, *pixels));
    }
    // At four bytes a pixel this size would need 3.6 billion bytes, while the file itself stays
    // small.
    add("declares_30000x30000", pngtest::WithDeclaredSize(png, 30000, 30000));
    return cases;
}

std::vector<DecoderCase> OggCases(const std::string& file, const std::string& ogg) {
    std::vector<DecoderCase> cases;
    const std::vector<oggpages::Page> pages =
        oggpages::Split(reinterpret_cast<const uint8_t*>(ogg.data()), ogg.size());
    // As with the chunks, the last page is left out, since a cut there removes nothing.
    for (size_t i = 0; i + 1 < pages.size(); ++i) {
        cases.push_back(
            {file, "cut_after_page_" + std::to_string(i), ogg.substr(0, pages[i].offset + pages[i].size)});
    }
    // The first page of an Ogg Vorbis stream takes 58 bytes, so 40 ends inside it.
    cases.push_back({file, "cut_inside_page_0", ogg.substr(0, std::min<size_t>(ogg.size(), 40))});
    std::string badCrc = ogg;
    if (badCrc.size() > 22) {
        // Flipping one bit always changes the byte, so the stored checksum can't match by luck.
        badCrc[22] = char(badCrc[22] ^ 1); // the first page's checksum
    }
    cases.push_back({file, "bad_crc_page_0", badCrc});
    return cases;
}

std::vector<DecoderCase> AllCases() {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(VORPELUND_DATA_DIR)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".png" || ext == ".ogg")) {
            files.push_back(fs::relative(entry.path(), VORPELUND_DATA_DIR).string());
        }
    }
    // Directory iteration has no promised order; sorting keeps the order of the cases the same on
    // every machine.
    std::sort(files.begin(), files.end());
    std::vector<DecoderCase> cases;
    for (const std::string& file : files) {
        const std::string bytes = ReadAll(fs::path(VORPELUND_DATA_DIR) / file);
        const std::vector<DecoderCase> more =
            fs::path(file).extension() == ".png" ? PngCases(file, bytes) : OggCases(file, bytes);
        cases.insert(cases.end(), more.begin(), more.end());
    }
    return cases;
}

// gtest accepts only letters, digits and underscores in these names and needs them unique.
// "a/b.png" with "bad_crc_IDAT" becomes "a_b_png_bad_crc_IDAT", so two files that differ only in
// punctuation would clash.
std::string Name(const DecoderCase& c) {
    std::string name;
    for (const char ch : c.file + "_" + c.damage) {
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    }
    return name;
}

void PrintTo(const DecoderCase& c, std::ostream* out) {
    *out << Name(c);
}

// The cases share one copy of the data through the static members of the base, so each test has to
// leave the folder as it found it.
class DecoderFaults : public DataCopySuite<DecoderCase> {};

TEST_P(DecoderFaults, GameStartsPlaysStaysSilentAndEnds) {
    const DecoderCase& c = GetParam();
    if (c.isImage) {
        uint32_t w = 0;
        uint32_t h = 0;
        std::vector<uint8_t> rgba;
        EXPECT_FALSE(DecodePng(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), w, h, rgba))
            << "the damaged image is refused, not half shown";
    }
    const fs::path path = sFolder / c.file;
    const std::string original = ReadAll(path);
    // The temporary stream closes at the end of the statement, so the bytes are on file before the
    // game opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
    // Taken from the name, so a case gets the same play on each run with the same standard
    // library, whichever other cases run.
    const uint32_t seed = uint32_t(std::hash<std::string>()(Name(c)));
    std::printf("fault: %s, seed %u\n", Name(c).c_str(), seed);

    // The line printed above goes to stdout and is not captured. The capture must be ended before
    // another can begin.
    testing::internal::CaptureStderr();
    ResetForNewSession(sFolder.string());
    nsRandomPlayer player(seed, kFrames);
    player.Play();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(player.Broken(), "") << "after frame " << player.FramesPlayed();
    EXPECT_EQ(player.FramesPlayed(), kFrames) << "exit requests " << headless::ExitRequests();
    EXPECT_EQ(said, "") << "the game says nothing about its data";
    // Counted after GameMain has returned and before the engine is reset, so what remains is what
    // the game did not release.
    EXPECT_EQ(headless::LiveTextures(), 0);
    EXPECT_EQ(headless::LiveSounds(), 0);
    headless::Reset();

    // The checks above are EXPECT and not ASSERT, so a failed one still gets here and the next
    // case finds a whole file.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << original;
}

INSTANTIATE_TEST_SUITE_P(EveryImageAndSound, DecoderFaults, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<DecoderCase>& info) { return Name(info.param); });

} // namespace
