// Finding the data folder: beside the executable, else in the installed share folder, else here.
#include "pflib/sdl/data_root.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

using sdlbackend::FindDataRoot;
namespace fs = std::filesystem;

namespace {

// Builds small folder trees under a fresh temporary folder and checks which one FindDataRoot picks
// for a given executable folder. SetUp makes the tree with an empty bin, the tests add data
// folders through MakeData, and TearDown removes it all.
class DataRoot : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vorpelund-root-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so pattern must be writable and holds
        // the real path afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mRoot = pattern;
        fs::create_directories(mRoot / "bin");
    }
    void TearDown() override {
        // A test may have moved into the tree, so the process has to leave it before it is
        // deleted.
        fs::current_path(mOldWork);
        fs::remove_all(mRoot);
    }
    // A data folder: one that holds the marker file.
    void MakeData(const fs::path& folder) const {
        // The marker's path may include folders, so its parent is created too.
        fs::create_directories(folder / fs::path(sdlbackend::kDataMarker).parent_path());
        std::FILE* f = std::fopen((folder / sdlbackend::kDataMarker).c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    fs::path mRoot;
    // Set when the fixture is constructed, before a test can change the working directory.
    fs::path mOldWork = fs::current_path();
};

TEST_F(DataRoot, PrefersTheDataFolderBesideTheExecutable) {
    MakeData(mRoot / "bin" / "data");
    MakeData(mRoot / "share" / "vorpelund");
    EXPECT_EQ(FindDataRoot((mRoot / "bin").string() + "/"), (mRoot / "bin" / "data").string());
}

TEST_F(DataRoot, ThenTheInstalledShareFolder) {
    MakeData(mRoot / "share" / "vorpelund");
    EXPECT_EQ(FindDataRoot((mRoot / "bin").string() + "/"), (mRoot / "share" / "vorpelund").string());
}

TEST_F(DataRoot, ThenTheWorkingDirectory) {
    MakeData(mRoot / "work");
    fs::current_path(mRoot / "work");
    // The executable folder comes without a trailing slash here, and then empty; both lead to the
    // working directory.
    EXPECT_EQ(FindDataRoot((mRoot / "bin").string()), ".");
    EXPECT_EQ(FindDataRoot(""), ".");
}

TEST_F(DataRoot, NothingWithoutTheMarkerFile) {
    // A file named data, an empty data folder, a share folder without scripts, a bare working directory.
    std::FILE* f = std::fopen((mRoot / "bin" / "data").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    fs::create_directories(mRoot / "share" / "vorpelund" / "scripts");
    fs::create_directories(mRoot / "work");
    fs::current_path(mRoot / "work");
    EXPECT_EQ(FindDataRoot((mRoot / "bin").string()), "");
    EXPECT_EQ(FindDataRoot(""), "");
}

TEST(ExecutableDir, IsTheFolderOfThisTest) {
    const fs::path dir = sdlbackend::ExecutableDir();
    // program_invocation_name may carry a path, so only its last part is joined to the folder.
    EXPECT_TRUE(fs::exists(dir / fs::path(program_invocation_name).filename())) << dir;
}

} // namespace
