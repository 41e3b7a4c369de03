// The edit line: setting text, typing, backspace, delete and caret moves at the line's limits.
#include "menu/edit_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds a line in a given state, and the order counts: the limit has to be set before SetText,
// which cuts to it, and the caret after it, since SetText moves the caret to the end.
nsEditLine Line(const char* text, int32_t maxLen, int32_t caret) {
    nsEditLine line;
    line.maxLen = maxLen;
    line.SetText(text);
    line.caret = caret;
    return line;
}

TEST(EditLine, SetText) {
    // The null flag is needed because a std::string cannot hold a null pointer; "absent" passes
    // one and expects an empty line. The 300 characters show that the line holds 255 at most.
    struct Case {
        const char* name;
        std::string text;
        bool null;
        int32_t maxLen;
        std::string expected;
    } cases[] = {
        {"plain", "abc", false, 255, "abc"},
        {"absent", "", true, 255, ""},
        {"cut to max length", "abcdef", false, 3, "abc"},
        {"cut to 255", std::string(300, 'x'), false, 255, std::string(255, 'x')},
        {"high characters kept", "\xc8\xff", false, 255, "\xc8\xff"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nsEditLine line;
        line.maxLen = c.maxLen;
        // A stale caret, past the end of most of the expected texts, shows that SetText sets it
        // anew.
        line.caret = 7;
        line.SetText(c.null ? nullptr : c.text.c_str());
        EXPECT_EQ(std::string(line.text), c.expected);
        EXPECT_EQ(line.caret, static_cast<int32_t>(c.expected.size())) << "the caret goes to the end";
    }
}

TEST(EditLine, Operations) {
    enum Op { kInsertX, kEraseLeft, kEraseRight, kMoveLeft, kMoveRight };
    // Each case gives a starting state and what one operation makes of it. At the limits nothing
    // may change: inserting into "abc" with a limit of 3 leaves both text and caret alone, so the
    // caret does not step over a character that was not added. Erasing left moves the caret back
    // by one; erasing right keeps it where it is.
    struct Case {
        const char* name;
        const char* text;
        int32_t maxLen;
        int32_t caret;
        Op op;
        const char* expected;
        int32_t expectedCaret;
    } cases[] = {
        {"insert at the end", "ab", 10, 2, kInsertX, "abX", 3},
        {"insert in the middle", "ab", 10, 1, kInsertX, "aXb", 2},
        {"insert at the start", "ab", 10, 0, kInsertX, "Xab", 1},
        {"insert into a full line", "abc", 3, 1, kInsertX, "abc", 1},
        {"insert into an empty line", "", 1, 0, kInsertX, "X", 1},
        {"erase left at the end", "abc", 10, 3, kEraseLeft, "ab", 2},
        {"erase left in the middle", "abc", 3, 1, kEraseLeft, "bc", 0},
        {"erase left at the start", "abc", 10, 0, kEraseLeft, "abc", 0},
        {"erase right in the middle", "abc", 10, 1, kEraseRight, "ac", 1},
        {"erase right at the start", "abc", 10, 0, kEraseRight, "bc", 0},
        {"erase right at the end", "abc", 10, 3, kEraseRight, "abc", 3},
        {"move left at the start", "abc", 10, 0, kMoveLeft, "abc", 0},
        {"move left", "abc", 10, 2, kMoveLeft, "abc", 1},
        {"move right at the end", "abc", 10, 3, kMoveRight, "abc", 3},
        {"move right", "abc", 10, 2, kMoveRight, "abc", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh line for each case, so no operation sees the result of another.
        nsEditLine line = Line(c.text, c.maxLen, c.caret);
        switch (c.op) {
        case kInsertX:
            line.InsertChar('X');
            break;
        case kEraseLeft:
            line.EraseLeft();
            break;
        case kEraseRight:
            line.EraseRight();
            break;
        case kMoveLeft:
            line.MoveLeft();
            break;
        case kMoveRight:
            line.MoveRight();
            break;
        }
        EXPECT_STREQ(line.text, c.expected);
        EXPECT_EQ(line.caret, c.expectedCaret);
    }
}

TEST(EditLine, FillsUpTo255AndNoFurther) {
    nsEditLine line;
    // A line with its default limit takes the first 255 characters and drops the other 45, with
    // the caret stopping at 255 as well.
    for (int i = 0; i < 300; ++i) {
        line.InsertChar('a');
    }
    EXPECT_EQ(line.Length(), 255);
    EXPECT_EQ(line.caret, 255);
    line.InsertChar('\0');
    EXPECT_EQ(line.Length(), 255);
}

TEST(EditLine, AZeroByteIsNeverInserted) {
    nsEditLine line = Line("ab", 10, 1);
    // The text is read as a C string, so a zero stored at position 1 would cut "ab" down to "a".
    // The insert is refused and the caret stays.
    line.InsertChar('\0');
    EXPECT_STREQ(line.text, "ab");
    EXPECT_EQ(line.caret, 1);
}

} // namespace
