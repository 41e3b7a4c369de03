// Raw file access by name relative to the data folder.
#include "app/pflib.h"
#include "tests/pflib/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(File, SeekTellAndReadSizes) {
    TempFolder data;
    data.Write("scripts/ten.txt", "0123456789");
    TFile file;
    ASSERT_TRUE(file.Open("scripts/ten.txt", TFile::kRead));
    EXPECT_EQ(file.Tell(), 0);
    ASSERT_TRUE(file.Seek(0, TFile::kSeekEnd));
    EXPECT_EQ(file.Tell(), 10);
    ASSERT_TRUE(file.Seek(2, TFile::kSeekBegin));
    char buffer[16] = {};
    EXPECT_EQ(file.Read(buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "234");
    ASSERT_TRUE(file.Seek(-2, TFile::kSeekCurrent));
    EXPECT_EQ(file.Tell(), 3);
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 7u) << "a read past the end gives what is there";
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
    EXPECT_FALSE(file.Seek(-1, TFile::kSeekBegin)) << "no position before the start";
    EXPECT_FALSE(file.Seek(0, 99));
}

TEST(File, OpenRefusesWhatIsNotAReadableFile) {
    TempFolder data;
    data.Write("present.txt", "x");
    std::filesystem::create_directories(data.Path() / "folder");
    const struct {
        const char* what;
        const char* name;
        int mode;
    } cases[] = {
        {"missing", "absent.txt", TFile::kRead},
        {"empty name", "", TFile::kRead},
        {"a folder", "folder", TFile::kRead},
        {"unknown mode", "present.txt", 7},
    };
    for (const auto& c : cases) {
        TFile file;
        EXPECT_FALSE(file.Open(c.name, c.mode)) << c.what;
        EXPECT_EQ(file.Tell(), -1) << c.what;
        char byte = 0;
        EXPECT_EQ(file.Read(&byte, 1), 0u) << c.what;
        EXPECT_FALSE(file.Seek(0, TFile::kSeekBegin)) << c.what;
    }
}

TEST(File, ReopenAndCloseLeaveTheFileUsable) {
    TempFolder data;
    data.Write("a.txt", "aa");
    data.Write("b.txt", "bbb");
    TFile file;
    ASSERT_TRUE(file.Open("a.txt", TFile::kRead));
    ASSERT_TRUE(file.Open("b.txt", TFile::kRead)) << "opening again closes the first";
    ASSERT_TRUE(file.Seek(0, TFile::kSeekEnd));
    EXPECT_EQ(file.Tell(), 3);
    file.Close();
    file.Close();
    EXPECT_EQ(file.Tell(), -1);
}

TEST(File, NamesResolveAgainstTheDataRoot) {
    const std::string old = TFile::GetDataRoot();
    TFile::SetDataRoot("/games/vorpelund/data");
    EXPECT_EQ(TFile::Resolve("fonts/default.txt"), "/games/vorpelund/data/fonts/default.txt");
    EXPECT_EQ(TFile::Resolve("/tmp/given.txt"), "/tmp/given.txt") << "absolute names stay as they are";
    TFile::SetDataRoot("");
    EXPECT_EQ(TFile::GetDataRoot(), ".") << "no root means the working directory";
    EXPECT_EQ(TFile::Resolve("a.txt"), "./a.txt");
    TFile::SetDataRoot(old);
}

} // namespace
