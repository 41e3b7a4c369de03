// Raw file access by name relative to the data folder.
#include "app/pflib.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include "pflib/data_file.h"
#include "pflib/read_file.h"

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(File, SeekTellAndReadSizes) {
    TempFolder data;
    data.Write("scripts/ten.txt", "0123456789");
    TFile file;
    ASSERT_TRUE(file.Open("scripts/ten.txt", TFile::kRead));
    EXPECT_EQ(file.Tell(), 0);
    ASSERT_TRUE(file.Seek(0, TFile::kSeekEnd));
    EXPECT_EQ(file.Tell(), 10);
    // Reading 3 bytes from position 2 ends at 5, and going back 2 gives 3. Of the ten bytes 7 are
    // then left, fewer than the 16 asked for, so the read comes back short and the next one
    // returns 0.
    ASSERT_TRUE(file.Seek(2, TFile::kSeekBegin));
    char buffer[16] = {};
    EXPECT_EQ(file.Read(buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "234");
    ASSERT_TRUE(file.Seek(-2, TFile::kSeekCurrent));
    EXPECT_EQ(file.Tell(), 3);
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 7u) << "a read past the end gives what is there";
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
    EXPECT_FALSE(file.Seek(-1, TFile::kSeekBegin)) << "no position before the start";
    // An origin that is none of the three constants is refused.
    EXPECT_FALSE(file.Seek(0, 99));
}

// A file of the given size that takes no disk space.
void Sparse(const TempFolder& data, const std::string& name, off_t size) {
    data.Write(name, "");
    // Truncating upwards extends the empty file with a hole that reads as zeros. A failed ASSERT
    // leaves only this helper, not the test that called it.
    ASSERT_EQ(truncate((data.Path() / name).c_str(), size), 0);
}

// Most of the names lead to something that exists, so the refusal must come from the kind, size,
// mode or path and not from a missing file.
TEST(File, OpenRefusesWhatIsNotAReadableFile) {
    TempFolder data;
    data.Write("present.txt", "x");
    data.Write("inside/present.png", "x");
    std::filesystem::create_directories(data.Path() / "folder");
    // Opened blocking, a FIFO with no writer would never return.
    ASSERT_EQ(mkfifo((data.Path() / "fifo.png").c_str(), 0600), 0);
    // The cast comes before the shift because 3 << 30 does not fit in a 32-bit int.
    Sparse(data, "huge.png", off_t(3) << 30);
    // One byte over the cap is the smallest size that must be refused.
    Sparse(data, "big.txt", pfcommon::SizeCap(pfcommon::FileKind::kText) + 1);
    Sparse(data, "big.ogg", pfcommon::SizeCap(pfcommon::FileKind::kSound) + 1);
    const std::string absolute = (data.Path() / "present.txt").string();
    // Links that lead out of the data folder, to a file that is readable where it lies.
    const std::filesystem::path outside = data.Path().string() + "-outside";
    // This folder lies beside the temporary one, not in it, so the test has to remove it itself.
    // It is created after the last ASSERT in this body, and the loop uses only EXPECT, so the
    // removal at the end is still reached when a check fails.
    std::filesystem::create_directories(outside);
    std::ofstream(outside / "secret.txt") << "x";
    std::filesystem::create_symlink(outside / "secret.txt", data.Path() / "link_out.txt");
    // A relative link target is resolved from the folder that holds the link, so a single ..
    // already leaves the data folder.
    std::filesystem::create_symlink("../" + outside.filename().string() + "/secret.txt",
                                    data.Path() / "relative_out.txt");
    std::filesystem::create_directory_symlink(outside, data.Path() / "folder_out");
    const struct {
        const char* what;
        std::string name;
        int mode;
    } cases[] = {
        {"missing", "absent.txt", TFile::kRead},
        {"empty name", "", TFile::kRead},
        {"a folder", "folder", TFile::kRead},
        {"unknown mode", "present.txt", 7},
        {"a FIFO", "fifo.png", TFile::kRead},
        {"a 3 GiB sparse image", "huge.png", TFile::kRead},
        {"text over its cap", "big.txt", TFile::kRead},
        {"sound over its cap", "big.ogg", TFile::kRead},
        {"an absolute name", absolute, TFile::kRead},
        {"a name through ..", "inside/../present.txt", TFile::kRead},
        {"a name leaving the folder", "../" + data.Path().filename().string() + "/present.txt", TFile::kRead},
        {"a link to a file outside", "link_out.txt", TFile::kRead},
        {"a relative link leading out", "relative_out.txt", TFile::kRead},
        {"a file in a linked folder outside", "folder_out/secret.txt", TFile::kRead},
    };
    for (const auto& c : cases) {
        TFile file;
        EXPECT_FALSE(file.Open(c.name, c.mode)) << c.what;
        // A failed Open leaves the object closed: Tell gives -1, Read gives 0 bytes and Seek
        // fails, so a caller that ignores the result gets no data.
        EXPECT_EQ(file.Tell(), -1) << c.what;
        char byte = 0;
        EXPECT_EQ(file.Read(&byte, 1), 0u) << c.what;
        EXPECT_FALSE(file.Seek(0, TFile::kSeekBegin)) << c.what;
        // ReadWholeFile takes no mode, so the row with the unknown mode says nothing about it and
        // is left out.
        if (c.mode == TFile::kRead) {
            // The vector starts with three bytes in it, so finding it empty shows that a failed
            // read also clears old contents.
            std::vector<uint8_t> bytes(3, 1);
            EXPECT_FALSE(pfcommon::ReadWholeFile(c.name, bytes)) << c.what;
            EXPECT_TRUE(bytes.empty()) << c.what;
        }
    }
    std::filesystem::remove_all(outside);
}

TEST(File, CapsFollowTheKindOfTheName) {
    TempFolder data;
    // Just at its cap a file is still read; one byte more and it is refused (above).
    Sparse(data, "at_cap.txt", pfcommon::SizeCap(pfcommon::FileKind::kText));
    TFile file;
    EXPECT_TRUE(file.Open("at_cap.txt", TFile::kRead));
    // The kind follows the extension, in upper or lower case. A name without a dot counts as text
    // even when it reads png, and so takes the text cap.
    const struct {
        const char* name;
        pfcommon::FileKind kind;
    } kinds[] = {
        {"textures/board.png", pfcommon::FileKind::kImage},
        {"SHOUT.PNG", pfcommon::FileKind::kImage},
        {"sounds/blast.ogg", pfcommon::FileKind::kSound},
        {"scripts/menu.txt", pfcommon::FileKind::kText},
        {"png", pfcommon::FileKind::kText},
        {"fonts/default", pfcommon::FileKind::kText},
    };
    for (const auto& k : kinds) {
        EXPECT_EQ(pfcommon::KindOfName(k.name), k.kind) << k.name;
    }
}

// The check looks at the name alone, and no files are created here. Two dots count only as a whole
// path component: a..b.png and ..a/b pass, while a/../b.txt is refused although it would end up
// inside. A link leading out cannot be seen this way, so Open has to catch it separately.
TEST(File, DataNamesStayInsideTheFolder) {
    const struct {
        const char* name;
        bool inside;
    } cases[] = {
        {"a.txt", true},        {"scripts/menu.txt", true},
        {"a..b.png", true},     {"./a.txt", true},
        {"..a/b", true},        {"", false},
        {"/etc/passwd", false}, {"..", false},
        {"../a.txt", false},    {"a/../b.txt", false},
        {"a/..", false},        {"a//../../b", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pfcommon::IsDataName(c.name), c.inside) << '"' << c.name << '"';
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
    // Position 3 is the length of b.txt; the 2 bytes of a.txt would show that the first file was
    // still open.
    EXPECT_EQ(file.Tell(), 3);
    file.Close();
    // Closing a file that is already closed has no effect.
    file.Close();
    EXPECT_EQ(file.Tell(), -1);
}

TEST(File, NamesResolveAgainstTheDataRoot) {
    // The root is shared by the whole process, so the old one is copied here and put back at the
    // end. Otherwise later tests would look for their files in the wrong folder.
    const std::string old = TFile::GetDataRoot();
    TFile::SetDataRoot("/games/vorpelund/data");
    // Resolve only joins strings: neither the folder nor the file has to exist. An absolute name
    // comes back unchanged, without the root in front.
    EXPECT_EQ(TFile::Resolve("fonts/default.txt"), "/games/vorpelund/data/fonts/default.txt");
    EXPECT_EQ(TFile::Resolve("/tmp/given.txt"), "/tmp/given.txt") << "refused by Open, but never another key";
    TFile::SetDataRoot("");
    EXPECT_EQ(TFile::GetDataRoot(), ".") << "no root means the working directory";
    EXPECT_EQ(TFile::Resolve("a.txt"), "./a.txt");
    TFile::SetDataRoot(old);
}

} // namespace
