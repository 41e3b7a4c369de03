// The whole game with one data file missing, empty, cut in half or replaced by random bytes: it must
// start, play a few hundred frames of random play and shut down cleanly, for every file it reads.
#include "pflib/headless/headless.h"
#include "tests/reliability/data_copy_suite.h"
#include "tests/reliability/game_session.h"
#include "tests/reliability/random_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The order must match the kDamage table in Name, which is indexed by the enum's value.
enum class Damage { kMissing, kEmpty, kHalf, kRandom };

struct FaultCase {
    std::string file; // relative to the data folder
    Damage damage = Damage::kMissing;
};

constexpr uint64_t kFrames = 400;

// The suffix keeps the four cases of a file apart: "a/b.png" with kHalf gives "a_b_png_Half". The
// random seed is hashed from this name too, so renaming a file or a damage changes the play.
std::string Name(const FaultCase& c) {
    static const char* const kDamage[] = {"Missing", "Empty", "Half", "Random"};
    std::string name;
    for (const char ch : c.file) {
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    }
    return name + "_" + kDamage[int(c.damage)];
}

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << Name(c);
}

// Every file of the baked data folder the game or its engine may open (licence texts are for people).
std::vector<FaultCase> AllCases() {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(VORPELUND_DATA_DIR)) {
        const std::string name = fs::relative(entry.path(), VORPELUND_DATA_DIR).string();
        // The search covers the whole relative path, so a file inside a folder with LICENSE in its
        // name is left out as well.
        if (entry.is_regular_file() && name.find("LICENSE") == std::string::npos) {
            files.push_back(name);
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<FaultCase> cases;
    for (const std::string& file : files) {
        // Each file gives four tests, so 10 files make 40 runs of the game.
        for (Damage damage : {Damage::kMissing, Damage::kEmpty, Damage::kHalf, Damage::kRandom}) {
            cases.push_back({file, damage});
        }
    }
    return cases;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The static members of the base exist once per case type, so this suite has a data copy of its
// own, apart from that of other suites.
class FaultMatrix : public DataCopySuite<FaultCase> {};

TEST_P(FaultMatrix, GameStartsPlaysAndEndsCleanly) {
    const FaultCase& c = GetParam();
    const fs::path path = sFolder / c.file;
    // Read before any damage is done: the half and random cases are made from it, and the end of
    // the test restores it.
    const std::string original = ReadAll(path);
    const uint32_t seed = uint32_t(std::hash<std::string>()(Name(c)));
    std::printf("fault: %s, seed %u\n", Name(c).c_str(), seed);
    switch (c.damage) {
    case Damage::kMissing:
        fs::remove(path);
        break;
    case Damage::kEmpty:
        // Opening with trunc is enough to empty the file; the temporary closes at once.
        std::ofstream(path, std::ios::binary | std::ios::trunc);
        break;
    case Damage::kHalf:
        // The division rounds down: 101 bytes leave 50, and a single byte leaves an empty file.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << original.substr(0, original.size() / 2);
        break;
    case Damage::kRandom: {
        std::mt19937 random(seed);
        // The length stays that of the original, so only the content is wrong. The generator is
        // seeded per case, which makes the same bytes come back on a rerun.
        std::string bytes(original.size(), '\0');
        for (char& b : bytes) {
            b = static_cast<char>(random());
        }
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        break;
    }
    }

    // Also resets the game's own random draws, so that a case does not depend on the ones run
    // before it.
    ResetForNewSession(sFolder.string());
    nsRandomPlayer player(seed, kFrames);
    player.Play();
    EXPECT_EQ(player.Broken(), "") << "after frame " << player.FramesPlayed();
    // The player stops early when a rule breaks, and the game may also end by itself; either shows
    // here as a smaller count.
    EXPECT_EQ(player.FramesPlayed(), kFrames) << "exit requests " << headless::ExitRequests();
    EXPECT_EQ(headless::LiveTextures(), 0);
    EXPECT_EQ(headless::LiveSounds(), 0);
    headless::Reset();

    // Opening for writing creates the file when it is not there, so this one line also brings back
    // a removed file.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << original;
}

INSTANTIATE_TEST_SUITE_P(EveryFile, FaultMatrix, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<FaultCase>& info) { return Name(info.param); });

} // namespace
