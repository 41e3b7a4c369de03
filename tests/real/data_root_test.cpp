// Finding the data folder: beside the executable, else in the installed share folder, else here.
#include "pflib/sdl/data_root.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

using sdlbackend::FindDataRoot;
namespace fs = std::filesystem;

namespace {

// Each test gets its own temporary root holding only an empty bin folder, and adds the folders or
// files its case needs.
class DataRoot : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vorpelund-root-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable string, and mRoot may be set
        // only afterwards. If it fails, the fatal check keeps the test body from running.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mRoot = pattern;
        fs::create_directories(mRoot / "bin");
    }
    void TearDown() override { fs::remove_all(mRoot); }
    fs::path mRoot;
};

TEST_F(DataRoot, PrefersTheDataFolderBesideTheExecutable) {
    fs::create_directories(mRoot / "bin" / "data");
    fs::create_directories(mRoot / "share" / "vorpelund");
    EXPECT_EQ(FindDataRoot((mRoot / "bin").string() + "/"), (mRoot / "bin" / "data").string());
}

TEST_F(DataRoot, ThenTheInstalledShareFolder) {
    fs::create_directories(mRoot / "share" / "vorpelund");
    EXPECT_EQ(FindDataRoot((mRoot / "bin").string() + "/"), (mRoot / "share" / "vorpelund").string());
}

TEST_F(DataRoot, ThenTheWorkingDirectory) {
    // Passed without the closing slash here and with it above, so both forms are covered.
    EXPECT_EQ(FindDataRoot((mRoot / "bin").string()), ".");
    EXPECT_EQ(FindDataRoot(""), ".");
}

TEST_F(DataRoot, AFileNamedDataIsNotAFolder) {
    // The name exists but is a plain file, so a check for existence alone would wrongly return it.
    std::FILE* f = std::fopen((mRoot / "bin" / "data").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(FindDataRoot((mRoot / "bin").string()), ".");
}

TEST(ExecutableDir, IsTheFolderOfThisTest) {
    const fs::path dir = sdlbackend::ExecutableDir();
    // Only the file name is taken from the invocation name, which may carry a relative path or
    // none.
    EXPECT_TRUE(fs::exists(dir / fs::path(program_invocation_name).filename())) << dir;
}

} // namespace
