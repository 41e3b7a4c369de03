// Whole-file loading: sizes, the terminating zero, empty and missing files, repeated opens.
#include "config/parse_file.h"

#include "app/pflib.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Checks whole-file loading from disk to parsed value: a test writes bytes into a temporary
// folder, opens them by the same relative name and reads values back through the reader.
// nsFile::Load is checked for sizes and null results, nsParseFile::Open for the readers it hands
// out. Readers are used only while the nsParseFile that opened them is in scope, since its
// destructor frees them.
class ParseFile : public testing::Test {
  protected:
    void Write(const std::string& name, const std::string& bytes) const { mData.Write(name, bytes); }

    TempFolder mData;
    const std::filesystem::path& mRoot = mData.Path();
};

TEST_F(ParseFile, FileOfNBytesGivesNPlusOneWithAZeroLast) {
    // Carriage returns and bytes above 127 are kept as they are.
    const std::string bytes = "$a 1\r\n$name \"caf\xe9\"\r\n$last 42";
    Write("scripts/x.txt", bytes);
    nsSmartPtr<nsFile> file(nsFile::Load("scripts/x.txt"));
    ASSERT_TRUE(file);
    // The text is 28 bytes long, so size is 28 and the zero sits at data[28], one past what size
    // counts.
    ASSERT_EQ(file->size, static_cast<int32_t>(bytes.size()));
    EXPECT_EQ(std::string(file->data, file->size), bytes);
    EXPECT_EQ(file->data[file->size], '\0');

    nsParseFile parse;
    nsParseReader* reader = parse.Open("scripts/x.txt");
    ASSERT_NE(reader, nullptr);
    // The file ends right after 42, so the added zero is what ends the number here.
    EXPECT_EQ(ReadFloat(reader, "last", -1.0f), 42.0f);
    ASSERT_TRUE(SelectKey(reader, "name"));
    EXPECT_STREQ(GetString(reader), "caf\xe9");
}

TEST_F(ParseFile, AZeroByteEndsTheText) {
    // The length 9 is passed because the constructor without it would stop at the zero and write
    // only "$a 1".
    Write("z.txt", std::string("$a 1\0$b 2", 9));
    nsParseFile parse;
    nsParseReader* reader = parse.Open("z.txt");
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(ReadFloat(reader, "a", -1.0f), 1.0f);
    EXPECT_EQ(ReadFloat(reader, "b", -1.0f), -1.0f);
}

TEST_F(ParseFile, NothingToReadGivesNoReader) {
    Write("empty.txt", "");
    // Size 1, but no text before the zero: Open answers as it does for the empty file.
    Write("zero.txt", std::string(1, '\0'));
    std::filesystem::create_directories(mRoot / "folder.txt");
    nsParseFile parse;
    for (const char* name : {"empty.txt", "zero.txt", "missing.txt", "folder.txt", "", "no/such/dir.txt"}) {
        EXPECT_EQ(parse.Open(name), nullptr) << name;
    }
    EXPECT_EQ(parse.Open(nullptr), nullptr);
    EXPECT_EQ(nsFile::Load("missing.txt"), nullptr);
    EXPECT_EQ(nsFile::Load(nullptr), nullptr);
    // Load tells an empty file from a missing one: an object of size 0 that holds just the zero,
    // against null.
    nsSmartPtr<nsFile> empty(nsFile::Load("empty.txt"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->size, 0);
    EXPECT_EQ(empty->data[0], '\0');
}

TEST_F(ParseFile, TwoOpensReadTheFileTwice) {
    Write("twice.txt", "$blk { $v 1 } $v 2");
    nsParseFile parse;
    // Opened before the rewrite and read after it, so the 1 below shows that this reader keeps its
    // own text.
    nsParseReader* first = parse.Open("twice.txt");
    // Nothing is cached: a change on disk shows at the next open.
    Write("twice.txt", "$blk { $v 3 } $v 4");
    nsParseReader* second = parse.Open("twice.txt");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(first->text, second->text);
    ASSERT_TRUE(EnterBlock(first, "blk"));
    EXPECT_EQ(ReadFloat(first, "v", -1.0f), 1.0f);
    // The first reader stands inside blk by now; the second is still at its root and reads the
    // outer v.
    EXPECT_EQ(ReadFloat(second, "v", -1.0f), 4.0f);

    nsParseFile other;
    nsParseReader* third = other.Open("twice.txt");
    ASSERT_NE(third, nullptr);
    EXPECT_NE(third->text, second->text);
    EXPECT_EQ(ReadFloat(third, "v", -1.0f), 4.0f);
}

TEST_F(ParseFile, ReadersStopEarlyAndAreStillFreed) {
    // Readers left deep inside blocks, and failed opens, are all cleaned up by the destructor (the
    // sanitizer build checks for leaks).
    Write("deep.txt", "$a { $b { $c { $v 1 } } }");
    {
        nsParseFile parse;
        EXPECT_EQ(parse.Open("missing.txt"), nullptr);
        nsParseReader* reader = parse.Open("deep.txt");
        ASSERT_NE(reader, nullptr);
        ASSERT_TRUE(EnterBlock(reader, "a"));
        ASSERT_TRUE(EnterBlock(reader, "b"));
        ASSERT_TRUE(EnterBlock(reader, "c"));
        // This pointer is not kept, so the end of the scope is the only chance to free the second
        // reader.
        EXPECT_NE(parse.Open("deep.txt"), nullptr);
    }
    nsParseFile failedOnly;
    EXPECT_EQ(failedOnly.Open("missing.txt"), nullptr);
}

} // namespace
