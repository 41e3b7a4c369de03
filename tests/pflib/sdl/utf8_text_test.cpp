// Typed text into Latin-1 characters: one event's worth per character, the rest left out.
#include "pflib/sdl/utf8_text.h"

#include <gtest/gtest.h>

#include <vector>

using sdlbackend::DecodeLatin1;

namespace {

// Feeds UTF-8 text to DecodeLatin1 and compares the values it writes with a table of kept, dropped
// and malformed characters. Decode gives the decoder room for max values, then shrinks the vector
// to the returned count, so a comparison covers exactly what was written.
std::vector<int32_t> Decode(const char* text, size_t max = 32) {
    std::vector<int32_t> out(max);
    out.resize(DecodeLatin1(text, out.data(), max));
    return out;
}

TEST(Utf8Text, DecodesTypedCharacters) {
    const struct {
        const char* name;
        const char* text;
        std::vector<int32_t> expected;
    } cases[] = {
        {"ascii", "Ab1", {'A', 'b', '1'}},
        {"latin-1 letters", "\xC3\xA9\xC3\xBF", {0xE9, 0xFF}},
        {"no-break space and pound", "\xC2\xA0\xC2\xA3", {0xA0, 0xA3}},
        {"euro sign is beyond latin-1",
         "a\xE2\x82\xAC"
         "b",
         {'a', 'b'}},
        {"emoji is beyond latin-1", "\xF0\x9F\x98\x80!", {'!'}},
        {"control characters",
         "\t\r\x7F"
         "x",
         {'x'}},
        {"C1 controls", "\xC2\x85y", {'y'}},
        {"overlong form of A", "\xC1\x81z", {'z'}},
        {"cut-off sequence", "\xC3", {}},
        {"cut-off sequence before ascii", "\xE2\x82q", {'q'}},
        {"stray continuation bytes", "\x80\xBFok", {'o', 'k'}},
        {"invalid lead byte",
         "\xFF"
         "a",
         {'a'}},
        {"empty", "", {}},
    };
    // Traced by hand: C3 A9 carries the bits 0x03 and 0x29, which join to 0xE9 and fit Latin-1. E2
    // 82 AC joins to 0x20AC, so all three bytes go and only a and b remain.
    for (const auto& c : cases) {
        EXPECT_EQ(Decode(c.text), c.expected) << c.name;
    }
}

TEST(Utf8Text, StopsAtTheRoomGiven) {
    EXPECT_EQ(Decode("abcdef", 3), (std::vector<int32_t>{'a', 'b', 'c'}));
    // The room of 4 is claimed over a null buffer, so null text has to give 0 before anything is
    // written.
    EXPECT_EQ(DecodeLatin1(nullptr, nullptr, 4), 0u);
}

} // namespace
