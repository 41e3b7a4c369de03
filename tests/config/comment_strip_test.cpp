// Comment removal: the three kinds in their order, quotes, joined lines, unclosed comments.
#include "config/comment_strip.h"
#include "tests/config/reference_strip.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace {

std::string Strip(const std::string& text) {
    std::string buffer = text;
    StripComments(buffer.data());
    return buffer.c_str();
}

struct StripCase {
    const char* input;
    const char* expected;
};

const StripCase kCases[] = {
    {"a//c\nb", "ab"},
    {"a/*c\n*/b", "ab"},
    {"a;c\nb", "ab"},
    {"$a 5// note\n7", "$a 57"},
    {"\"//x\" \"/*y*/\" \";z\"\n", "\"//x\" \"/*y*/\" \";z\"\n"},
    // A quote inside a comment hides the line feed that would end it.
    {"a// \"q\nb\"\nc", "ac"},
    {"a//tail", "a//tail"},
    {"a/*open", "a/*open"},
    {"a;tail", "a;tail"},
    {"x/*/y*/z", "xz"},
    {"x/*/", "x/*/"},
    // Line comments go first: the "//" inside the block comment eats its closer.
    {"a/* // */b\nc", "a/* c"},
    // Block comments go before semicolons: a ";" inside one never starts a line comment.
    {"a/* ; */b\nc", "ab\nc"},
    {"; in /* x */ line\ny", "y"},
    // An opener formed across a removed comment is found too, as if searching from the start again.
    {"//* a */* b */c", "c"},
    {"a//1\n//2\nb", "ab"},
    {"//\n//\n//\n", ""},
    {"", ""},
};

TEST(CommentStrip, Cases) {
    for (const StripCase& c : kCases) {
        EXPECT_EQ(Strip(c.input), c.expected) << "input: " << c.input;
    }
    StripComments(nullptr);
}

TEST(CommentStrip, MatchesTheRestartingSearchOnRandomTexts) {
    const unsigned seed = std::random_device{}();
    std::printf("comment strip seed %u\n", seed);
    std::mt19937 random(seed);
    const char alphabet[] = "/*;\n\"a ";
    for (int i = 0; i < 200000; ++i) {
        std::string text;
        const int length = static_cast<int>(random() % 16);
        for (int k = 0; k < length; ++k) {
            text += alphabet[random() % (sizeof alphabet - 1)];
        }
        ASSERT_EQ(Strip(text), ReferenceStrip(text)) << "seed " << seed << ", input: " << text;
    }
}

} // namespace
