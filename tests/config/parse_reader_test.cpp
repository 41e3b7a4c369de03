// The configuration reader: keys, numbers, strings, blocks and their limits, on small texts.
#include "config/parse_reader.h"
#include "tests/config/reader_walk.h"
#include "tests/config/text_reader.h"

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------------------------
// Keys and their first number.

struct FloatCase {
    // Becomes the test's name once other characters are turned into underscores, so rows must
    // still differ after that change.
    const char* name;
    const char* text;
    const char* key;
    // What SelectKey returns. Rows with false carry the value 0, because GetFloat gives 0 when no
    // key is selected.
    bool found;
    float value; // GetFloat after SelectKey
};

// Comments are cut before keys are searched, and a line comment takes its newline along: "5//
// note\n7" becomes "57". A comment without its closing newline is not cut, so in "$a 1 // $b 2"
// the key b is still found. A name runs to the next whitespace and must match whole: "$scale1.5 2"
// is the key scale1.5 with the value 2, and neither "scale" nor "img_up" without its brace would
// match its row.
const FloatCase kFloatCases[] = {
    {"first of two numbers", "$pos 10 20", "pos", true, 10.0f},
    {"name runs to whitespace", "$scale1.5 2", "scale1.5", true, 2.0f},
    {"no prefix match", "$scale1.5 2", "scale", false, 0.0f},
    {"no extension match", "$scale 2", "scale1", false, 0.0f},
    {"case-sensitive", "$Pos 3", "pos", false, 0.0f},
    {"line comment joins lines", "$a 5// note\n7", "a", true, 57.0f},
    {"marker after line comment starts a new item", "$a 5// note\n$b 7", "b", true, 7.0f},
    {"block comment inside a number's line", "$a /* x */ 4", "a", true, 4.0f},
    {"semicolon comment", "$a 1 ; $a 9\n", "a", true, 1.0f},
    {"root key after a block", "$blk { $x 1 }\n$x 2", "x", true, 2.0f},
    {"key inside a block hidden from the root", "$blk { $x 1 }", "x", false, 0.0f},
    {"key right after a closing brace", "$a { $x 1 }$k 5", "k", true, 5.0f},
    {"marker inside a token", "abc$k 6", "k", true, 6.0f},
    {"value on the next lines", "$w\t\r\n  3", "w", true, 3.0f},
    {"exponent and sign", "$e -1.5e2", "e", true, -150.0f},
    {"leading dot", "$d .25", "d", true, 0.25f},
    {"number ends at a comma", "$c 1,5", "c", true, 1.0f},
    {"no number reads 0", "$n", "n", true, 0.0f},
    {"a string reads 0", "$n \"7\"", "n", true, 0.0f},
    {"a word reads 0", "$n seven", "n", true, 0.0f},
    {"unclosed line comment stays and is ignored", "$a 1\n// tail", "a", true, 1.0f},
    {"unclosed line comment with a marker is read", "$a 1 // $b 2", "b", true, 2.0f},
    {"block header is no key", "$a { $x 1 }", "a", false, 0.0f},
    {"brace glued to the name makes a key", "$img_up{ 4 }", "img_up{", true, 4.0f},
    {"percent signs in a name are plain characters", "$w%f%n 3", "w%f%n", true, 3.0f},
    {"percent-s name", "$%s%s%s 8", "%s%s%s", true, 8.0f},
    {"marker at the very end", "$a 1 $", "a", true, 1.0f},
    {"lone marker", "$", "a", false, 0.0f},
};

// GoogleTest finds this by argument-dependent lookup when it prints a failed parameter, so it has
// to stay in the namespace of FloatCase.
void PrintTo(const FloatCase& c, std::ostream* out) {
    *out << "[" << c.text << "] key " << c.key;
}

class FloatKeys : public testing::TestWithParam<FloatCase> {};

TEST_P(FloatKeys, SelectAndRead) {
    const FloatCase& c = GetParam();
    TextReader r(c.text);
    // An empty text gives no reader, so each row needs some text; the assertion stops the test
    // before the calls below run on null.
    ASSERT_NE(r.get(), nullptr);
    EXPECT_EQ(SelectKey(r.get(), c.key), c.found);
    // Reads the key that the SelectKey above left selected, so the two lines must stay in this
    // order.
    EXPECT_EQ(GetFloat(r.get()), c.value);
    // The fallback is for an absent key only: "$n seven" has the key but no number and still reads
    // 0, not -1.
    EXPECT_EQ(ReadFloat(r.get(), c.key, -1.0f), c.found ? c.value : -1.0f);
}

INSTANTIATE_TEST_SUITE_P(ParseReader, FloatKeys, testing::ValuesIn(kFloatCases),
                         [](const testing::TestParamInfo<FloatCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p) {
                                 // The cast matters because isalnum is undefined for negative char
                                 // values. "first of two numbers" becomes first_of_two_numbers, as
                                 // GoogleTest accepts only letters, digits and underscores here.
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

TEST(ParseReader, NullAndEmptyTextGiveNoReader) {
    EXPECT_EQ(CreateReader(nullptr), nullptr);
    // The single byte is the terminator: a valid pointer to an empty text, which is a different
    // case from the null above.
    char empty[1] = {'\0'};
    EXPECT_EQ(CreateReader(empty), nullptr);
}

TEST(ParseReader, CommentsAreRemovedFromTheTextInPlace) {
    // The line comment goes together with its newline, so "$a 1 " is followed directly by "$b".
    // The ; and // inside the quotes stay, and the space before the block comment is left at the
    // end.
    TextReader r("$a 1 // one\n$b \"x;y//z\" /* two */");
    EXPECT_STREQ(r.text(), "$a 1 $b \"x;y//z\" ");
}

TEST(ParseReader, NextKeyVisitsEveryKeyOfTheNameOnThisLevel) {
    // The 9 lies one block deeper and kk is a different name, so neither may show up among the
    // values.
    TextReader r("$k 1 $k 2 $blk { $k 9 } $kk 7 $k 3");
    std::vector<float> seen;
    // SelectKey finds the first match and NextKey goes on from the selected one, so the value has
    // to be read before each step.
    for (bool found = SelectKey(r.get(), "k"); found; found = NextKey(r.get())) {
        seen.push_back(GetFloat(r.get()));
    }
    EXPECT_EQ(seen, (std::vector<float>{1.0f, 2.0f, 3.0f}));
    // A failed NextKey leaves no key selected.
    EXPECT_EQ(r.get()->key, nullptr);
    // With no key selected there is nothing to go on from; the search does not start over at the
    // first k.
    EXPECT_FALSE(NextKey(r.get()));
    EXPECT_EQ(GetString(r.get()), nullptr);
}

TEST(ParseReader, RefusedSelectionKeepsThePreviousKey) {
    TextReader r("$a 4");
    ASSERT_TRUE(SelectKey(r.get(), "a"));
    // Null and empty names are turned down without touching the selection, so a is still selected
    // and reads 4 below.
    EXPECT_FALSE(SelectKey(r.get(), nullptr));
    EXPECT_FALSE(SelectKey(r.get(), ""));
    EXPECT_EQ(GetFloat(r.get()), 4.0f);
    // A real miss clears it.
    EXPECT_FALSE(SelectKey(r.get(), "b"));
    EXPECT_EQ(GetFloat(r.get()), 0.0f);
}

TEST(ParseReader, NamesAreCutTo63Characters) {
    const std::string longName(70, 'n');
    // Two keys of 63 and 70 characters that share their first 63: the first holds 5, the second 6.
    TextReader r("$" + longName.substr(0, 63) + " 5 $" + longName + " 6");
    ASSERT_TRUE(SelectKey(r.get(), longName.substr(0, 63).c_str()));
    EXPECT_EQ(GetFloat(r.get()), 5.0f);
    // The full name finds its own token, but the kept name is 63 characters long: the scan then meets
    // the rest of the name instead of the number.
    ASSERT_TRUE(SelectKey(r.get(), longName.c_str()));
    EXPECT_EQ(std::string(r.get()->keyName), longName.substr(0, 63));
    // Past the 63 kept characters, seven n still stand before the 6, and they do not scan as a
    // number.
    EXPECT_EQ(GetFloat(r.get()), 0.0f);
}

TEST(ParseReader, NumbersReadTheSameUnderADecimalCommaLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string that previous points
    // to.
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed (apt-get install locales; locale-gen)";
    }
    float check = 0.0f;
    // A probe of the C library itself: it reads 1.5 from "1,5" only if the decimal comma is really
    // in force. Without it the test could pass under an unchanged locale.
    std::sscanf("1,5", "%f", &check);
    TextReader r("$v 1.5 -2.25e1");
    float x = 0.0f;
    float y = 0.0f;
    // EXPECT rather than ASSERT, since an early return here would leave the changed locale to the
    // tests that follow.
    EXPECT_TRUE(ReadVector2(r.get(), "v", &x, &y, nullptr));
    // Restored as soon as the last number is read; the checks below only compare stored values.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(check, 1.5f) << "the locale did not take effect";
    EXPECT_EQ(x, 1.5f);
    EXPECT_EQ(y, -22.5f);
}

// ---------------------------------------------------------------------------------------------------------
// Two and four numbers.

constexpr float kKeep = 7.0f; // what the outputs hold before the call

// One call of GetColor: the key to select, the value it returns, and the four outputs afterwards,
// with kKeep where nothing may be written.
struct VectorCase {
    const char* text;
    const char* key;
    bool result;
    float expected[4];
};

// Scanning stops at the first thing that is no number: in "$c 1 x 3 4" the 3 and 4 are never
// reached. The result tells whether a key was selected, not how much was read, so a bare "$c"
// gives true with no output changed. A fifth number is ignored.
const VectorCase kColorCases[] = {
    {"$c 0.1 0.2 0.3 0.4", "c", true, {0.1f, 0.2f, 0.3f, 0.4f}},
    {"$c 1\n2\t3 4 5", "c", true, {1.0f, 2.0f, 3.0f, 4.0f}},
    {"$c 1 2", "c", true, {1.0f, 2.0f, kKeep, kKeep}},
    {"$c 1 x 3 4", "c", true, {1.0f, kKeep, kKeep, kKeep}},
    {"$c", "c", true, {kKeep, kKeep, kKeep, kKeep}},
    {"$c 1 2 3 4", "d", false, {kKeep, kKeep, kKeep, kKeep}},
};

TEST(ParseReader, GetColorFillsWhatItScansAndKeepsTheRest) {
    for (const VectorCase& c : kColorCases) {
        SCOPED_TRACE(c.text);
        TextReader r(c.text);
        // The result is not checked because the row with key d wants the miss: nothing selected
        // makes GetColor return false.
        SelectKey(r.get(), c.key);
        // Set again for each row, or values from the row before would pass for kept ones.
        float v[4] = {kKeep, kKeep, kKeep, kKeep};
        EXPECT_EQ(GetColor(r.get(), &v[0], &v[1], &v[2], &v[3]), c.result);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(v[i], c.expected[i]) << "channel " << i;
        }
    }
}

TEST(ParseReader, GetVector2KeepsTheSecondWhenOnlyOneNumberFollows) {
    TextReader r("$pos 10 20 $one 10");
    float x = kKeep;
    float y = kKeep;
    ASSERT_TRUE(SelectKey(r.get(), "pos"));
    EXPECT_TRUE(GetVector2(r.get(), &x, &y));
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(y, 20.0f);
    ASSERT_TRUE(SelectKey(r.get(), "one"));
    // The first read left 20 in y, so it is set back to show that the second read does not write
    // it.
    y = kKeep;
    EXPECT_TRUE(GetVector2(r.get(), &x, &y));
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(y, kKeep);
    // This miss clears the selection, which is why the call below fails although one was selected
    // before.
    SelectKey(r.get(), "none");
    EXPECT_FALSE(GetVector2(r.get(), &x, &y));
}

TEST(ParseReader, ReadVectorAndColorFallBackToTheDefaultOrZeros) {
    TextReader r("$pos 3 $word x");
    // Four values serve both calls: the pair takes the first two, the color takes them all.
    const float def[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    float x = kKeep;
    float y = kKeep;
    EXPECT_FALSE(ReadVector2(r.get(), "missing", &x, &y, def));
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 2.0f);
    // Without a default array the outputs are set to 0, not left as they were.
    EXPECT_FALSE(ReadVector2(r.get(), "missing", &x, &y, nullptr));
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    // A null reader counts as a missing key and still fills the outputs from the default, so
    // callers get usable values either way.
    EXPECT_FALSE(ReadVector2(nullptr, "pos", &x, &y, def));
    EXPECT_EQ(x, 1.0f);
    EXPECT_FALSE(ReadVector2(r.get(), nullptr, &x, &y, nullptr));
    EXPECT_EQ(x, 0.0f);

    // Present but partly or not at all numeric: true, unscanned outputs untouched.
    x = y = kKeep;
    // The default does not fill gaps: pos has one number, so x becomes 3 and y keeps 7 instead of
    // taking the 2 from def.
    EXPECT_TRUE(ReadVector2(r.get(), "pos", &x, &y, def));
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(y, kKeep);
    float c[4] = {kKeep, kKeep, kKeep, kKeep};
    EXPECT_TRUE(ReadColor(r.get(), "word", &c[0], &c[1], &c[2], &c[3], def));
    EXPECT_EQ(c[0], kKeep);
    EXPECT_FALSE(ReadColor(r.get(), "missing", &c[0], &c[1], &c[2], &c[3], def));
    EXPECT_EQ(c[3], 4.0f);
    EXPECT_EQ(ReadFloat(nullptr, "pos", 5.0f), 5.0f);
    EXPECT_EQ(ReadFloat(r.get(), nullptr, 5.0f), 5.0f);
}

// ---------------------------------------------------------------------------------------------------------
// Strings.

struct StringCase {
    const char* name;
    std::string text;
    // nullopt means GetString returns null, which is kept apart from the empty string that ""
    // gives.
    std::optional<std::string> expected;
};

// A code is the marker and up to three digits. "$65$0659$1234" splits into 65, 065 followed by a
// plain 9, and 123 followed by a plain 4: "AA9{4". Code 36 yields the marker itself, which is read
// again: "$03665" turns into "$65" and then into "A", while "$036y" leaves a lone marker that is
// dropped. 321 is 256 + 65, so its low 8 bits give "A".
const std::vector<StringCase> kStringCases = {
    {"plain", "$t \"hello world\"", "hello world"},
    {"spans lines", "$t \"two\nlines\" $u 1", "two\nlines"},
    {"comment openers inside quotes", "$t \"a;b//c/*d*/\"", "a;b//c/*d*/"},
    {"character code for a quote", "$t \"Say $34hi$34\"", "Say \"hi\""},
    {"lone marker dropped", "$t \"100$\"", "100"},
    {"at most three digits", "$t \"$65$0659$1234\"", "AA9{4"},
    {"code 36 expands again", "$t \"x$036y$03665\"", "xyA"},
    {"code 0 ends the string", "$t \"ab$0cd\"", "ab"},
    {"low 8 bits of the code", "$t \"$321\"", "A"},
    {"empty string", "$t \"\"", ""},
    {"value on the next line", "$t\n\n\"x\"", "x"},
    {"cut to 255 characters", "$t \"" + std::string(300, 'q') + "\"", std::string(255, 'q')},
    {"unclosed string", "$t \"open", std::nullopt},
    {"number, not a string", "$t 5", std::nullopt},
    {"nothing after the key", "$t", std::nullopt},
    {"quote not at the start of the token", "$t x\"y\"", std::nullopt},
};

TEST(ParseReader, GetStringReadsQuotedValuesWithCharacterCodes) {
    for (const StringCase& c : kStringCases) {
        SCOPED_TRACE(c.name);
        TextReader r(c.text);
        // The key is present in each row, so a null below comes from the value and not from a
        // failed search.
        ASSERT_TRUE(SelectKey(r.get(), "t"));
        const char* value = GetString(r.get());
        if (c.expected) {
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(std::string(value), *c.expected);
        } else {
            EXPECT_EQ(value, nullptr);
        }
    }
}

TEST(ParseReader, GetStringWithoutASelectedKeyIsNull) {
    // The text does hold a string, but nothing has been selected, and GetString does not search by
    // itself.
    TextReader r("$t \"x\"");
    EXPECT_EQ(GetString(r.get()), nullptr);
    EXPECT_EQ(GetString(nullptr), nullptr);
}

struct AlignCase {
    const char* text;
    int h;
    int v;
};

// Whatever is not one of the exact quoted words falls back to left and bottom: "Center" fails on
// its capital, an unquoted center is no string, and "middle" is not a known word. Values inside a
// block are not seen from the root.
const AlignCase kAlignCases[] = {
    {"$x 1", kAlignLeft, kAlignBottom},
    {"$h_align \"center\" $v_align \"center\"", kAlignHCenter, kAlignVCenter},
    {"$h_align \"right\" $v_align \"top\"", kAlignRight, kAlignTop},
    {"$h_align \"left\" $v_align \"bottom\"", kAlignLeft, kAlignBottom},
    {"$h_align \"Center\" $v_align \"middle\"", kAlignLeft, kAlignBottom},
    {"$h_align center $v_align 2", kAlignLeft, kAlignBottom},
    {"$blk { $h_align \"right\" }", kAlignLeft, kAlignBottom},
};

TEST(ParseReader, AlignmentWords) {
    for (const AlignCase& c : kAlignCases) {
        SCOPED_TRACE(c.text);
        TextReader r(c.text);
        EXPECT_EQ(ReadHAlign(r.get()), c.h);
        EXPECT_EQ(ReadVAlign(r.get()), c.v);
    }
    EXPECT_EQ(ReadHAlign(nullptr), kAlignLeft);
    EXPECT_EQ(ReadVAlign(nullptr), kAlignBottom);
}

TEST(ParseReader, AlignmentOfTheCurrentBlock) {
    // The root has its own h_align, so the test can tell whether the block's value or the root's
    // was read.
    TextReader r("$h_align \"right\" $blk { $h_align \"center\" $v_align \"top\" }");
    ASSERT_TRUE(EnterBlock(r.get(), "blk"));
    EXPECT_EQ(ReadHAlign(r.get()) | ReadVAlign(r.get()), kAlignHCenter | kAlignTop);
    LeaveBlock(r.get());
    // Back at the root the same call gives right again: alignment is looked up in the block the
    // reader stands in.
    EXPECT_EQ(ReadHAlign(r.get()), kAlignRight);
}

// ---------------------------------------------------------------------------------------------------------
// Blocks.

// The names of the blocks visited by EnterBlock(name) and NextBlock until it fails.
std::vector<std::string> VisitSiblings(nsParseReader* reader, const char* name) {
    std::vector<std::string> names;
    if (!EnterBlock(reader, name)) {
        return names;
    }
    // EnterBlock already stands on the first block, so its name is taken before the first move.
    do {
        names.emplace_back(reader->current.name);
    } while (NextBlock(reader));
    // The reader is left inside the last block visited. The caller must call LeaveBlock before it
    // reads from the parent again.
    return names;
}

TEST(ParseBlocks, AnyNameVisitsEverySiblingAndStaysOnTheLast) {
    // Every level has its own v, so a number read below names the block it came from; inner must
    // not appear among the siblings.
    TextReader r("$one { $v 1 }\n$two { $v 2 $inner { $v 9 } }\n$three { $v 3 }\n$v 0");
    EXPECT_EQ(VisitSiblings(r.get(), nullptr), (std::vector<std::string>{"one", "two", "three"}));
    // A failed move keeps the reader where it is, so the last block can still be read.
    EXPECT_FALSE(NextBlock(r.get()));
    EXPECT_STREQ(r.get()->current.name, "three");
    EXPECT_EQ(ReadFloat(r.get(), "v", -1.0f), 3.0f);
    // One LeaveBlock is enough after any number of sibling moves: they change the block but not
    // the depth.
    LeaveBlock(r.get());
    EXPECT_EQ(r.get()->depth, 0);
    EXPECT_EQ(ReadFloat(r.get(), "v", -1.0f), 0.0f);
}

TEST(ParseBlocks, NamedVisitsOnlyBlocksOfThatName) {
    // The char with id 9 is nested in other and is no sibling of the rest; the pad key between the
    // blocks is stepped over.
    TextReader r("$char { $id 1 }\n$other { $char { $id 9 } }\n$char { $id 2 }\n$pad 0\n$char { $id 3 }");
    std::vector<float> ids;
    if (EnterBlock(r.get(), "char")) {
        do {
            ids.push_back(ReadFloat(r.get(), "id", -1.0f));
        } while (NextBlock(r.get()));
        LeaveBlock(r.get());
    }
    EXPECT_EQ(ids, (std::vector<float>{1.0f, 2.0f, 3.0f}));
}

TEST(ParseBlocks, EmptyNameTakesTheFirstBlockThenKeepsItsName) {
    TextReader r("$a { $v 1 }\n$b { $v 2 }\n$a { $v 3 }");
    // An empty name differs from null: the first block found, a, fixes the name, so b is skipped
    // and only the second a follows.
    EXPECT_EQ(VisitSiblings(r.get(), ""), (std::vector<std::string>{"a", "a"}));
    EXPECT_FALSE(r.get()->current.anyName);
}

TEST(ParseBlocks, FifteenLevelsDeepAndNoFurther) {
    std::string text;
    for (int i = 1; i <= 16; ++i) {
        // Builds "$l1 { $depth 1 $l2 { $depth 2 " and so on, so each level can be told by its
        // number.
        text += "$l" + std::to_string(i) + " { $depth " + std::to_string(i) + " ";
    }
    text += std::string(16, '}');
    TextReader r(text);
    for (int i = 1; i <= 15; ++i) {
        ASSERT_TRUE(EnterBlock(r.get(), nullptr)) << "level " << i;
    }
    // The sixteenth level exists in the text but is refused, by any name and by its own. The
    // refusal changes nothing: depth, block name and keys are still those of level 15.
    EXPECT_FALSE(EnterBlock(r.get(), nullptr));
    EXPECT_FALSE(EnterBlock(r.get(), "l16"));
    EXPECT_EQ(r.get()->depth, 15);
    EXPECT_STREQ(r.get()->current.name, "l15");
    EXPECT_EQ(ReadFloat(r.get(), "depth", -1.0f), 15.0f);
    for (int i = 15; i >= 1; --i) {
        // Read before each step out, which shows that LeaveBlock brings back the parent's text and
        // not just a smaller depth.
        EXPECT_EQ(ReadFloat(r.get(), "depth", -1.0f), static_cast<float>(i));
        LeaveBlock(r.get());
    }
    EXPECT_EQ(r.get()->depth, 0);
    // At the root there is no block content; code that needs the current text must fall back to
    // the reader's whole text, as the walk does.
    EXPECT_EQ(r.get()->current.content, nullptr);
}

TEST(ParseBlocks, EmptyBracesCannotBeEntered) {
    TextReader empty("$a {}");
    EXPECT_FALSE(EnterBlock(empty.get(), "a"));
    EXPECT_FALSE(EnterBlock(empty.get(), nullptr));
    TextReader space("$a { }");
    // One space between the braces counts as content, so this block can be entered although it has
    // no keys.
    EXPECT_TRUE(EnterBlock(space.get(), "a"));
}

TEST(ParseBlocks, AMarkerRightAfterASkippedBraceIsMissed) {
    TextReader r("$a { $x 1 }$b { $y 2 }");
    EXPECT_FALSE(EnterBlock(r.get(), "b"));
    // The sibling search starts right at the brace and sees it.
    EXPECT_EQ(VisitSiblings(r.get(), nullptr), (std::vector<std::string>{"a", "b"}));
    // The visit above ended inside b; this brings the reader back to the root.
    LeaveBlock(r.get());
    TextReader spaced("$a { $x 1 } $b { $y 2 }");
    EXPECT_TRUE(EnterBlock(spaced.get(), "b"));
}

TEST(ParseBlocks, MovingClearsTheSelectedKey) {
    TextReader r("$k 1 $a { $k 2 } $b { $k 3 }");
    ASSERT_TRUE(SelectKey(r.get(), "k"));
    ASSERT_TRUE(EnterBlock(r.get(), nullptr));
    // Neither 1 nor 2: the root's k is no longer selected and the block's k has not been selected
    // yet.
    EXPECT_EQ(GetFloat(r.get()), 0.0f);
    ASSERT_TRUE(SelectKey(r.get(), "k"));
    ASSERT_TRUE(NextBlock(r.get()));
    EXPECT_EQ(r.get()->key, nullptr);
    ASSERT_TRUE(SelectKey(r.get(), "k"));
    LeaveBlock(r.get());
    EXPECT_EQ(r.get()->key, nullptr);
    // At the root LeaveBlock changes nothing else.
    LeaveBlock(r.get());
    EXPECT_EQ(r.get()->depth, 0);
    // The extra LeaveBlock did no harm to the position: the root's own k is found again.
    EXPECT_EQ(ReadFloat(r.get(), "k", -1.0f), 1.0f);
}

TEST(ParseBlocks, NoSiblingsAtTheRootAndNoNullReader) {
    TextReader r("$a { $x 1 }");
    // Siblings belong to an entered block, so NextBlock fails at the root even though the text has
    // a block.
    EXPECT_FALSE(NextBlock(r.get()));
    EXPECT_FALSE(NextBlock(nullptr));
    EXPECT_FALSE(EnterBlock(nullptr, "a"));
    LeaveBlock(nullptr);
    EXPECT_FALSE(SelectKey(nullptr, "a"));
    EXPECT_EQ(GetFloat(nullptr), 0.0f);
    FreeReader(nullptr);
}

TEST(ParseBlocks, UnclosedBlocksRunToTheEndOfTheText) {
    // The only closing brace belongs to b. Block a has none, so its content runs to the end of the
    // text and takes in z.
    TextReader r("$a { $x 1 $b { $y 2 } $z 3");
    ASSERT_TRUE(EnterBlock(r.get(), "a"));
    EXPECT_EQ(ReadFloat(r.get(), "z", -1.0f), 3.0f);
    ASSERT_TRUE(EnterBlock(r.get(), "b"));
    EXPECT_EQ(ReadFloat(r.get(), "y", -1.0f), 2.0f);
    LeaveBlock(r.get());
    // The reader is back in a, which has no closing brace and therefore nothing after it to move
    // to.
    EXPECT_FALSE(NextBlock(r.get()));
    LeaveBlock(r.get());
    // Nothing follows the brace, so the block is empty and is refused like one with empty braces.
    TextReader open("$a {");
    EXPECT_FALSE(EnterBlock(open.get(), "a"));
}

TEST(ParseBlocks, BracesInsideStringsCountAsNesting) {
    // The quoted brace raises the nesting to two. The first closing brace only brings it back to
    // one, so a ends at the second and y lies inside it.
    TextReader r("$a { $s \"{\" $x 1 } $y 2 } $z 3");
    ASSERT_TRUE(EnterBlock(r.get(), "a"));
    EXPECT_EQ(ReadFloat(r.get(), "y", -1.0f), 2.0f);
    EXPECT_EQ(GetString(r.get()), nullptr);
}

// ---------------------------------------------------------------------------------------------------------
// Malformed texts: every operation over every one of them stays inside the text (ASan checks the reads).

const char* const kMalformed[] = {
    "$",        "$$$",          "{",          "}",          "\"",
    "$a",       "$a {",         "$a { $",     "$a {{{",     "$a }}} $b",
    "$a \"",    "$a \"$",       "$a \"$9",    "$a \"x$99",  "//",
    "/*",       "/* \"",        "; \"\n",     "$a 1e",      "$a 0x",
    "$a -",     "$a { } }",     "$a\t{\t}",   "$ { $ { $ ", "$a { $b {} }",
    "\"{\" $a", "$a { \" } $b", "$a 1 // $b",
};

TEST(ParseMalformed, EveryOperationStaysInsideTheText) {
    for (const char* text : kMalformed) {
        SCOPED_TRACE(text);
        TextReader r(text);
        const std::string first = WalkReader(r.get());
        // The reader is used here without a null check, so no row of the table may be an empty
        // text.
        EXPECT_EQ(r.get()->depth, 0);
        // The walk leaves the reader where it started: a second walk reads the same.
        EXPECT_EQ(WalkReader(r.get()), first);
    }
}

TEST(ParseMalformed, ReadsEverySuffixOfAWellFormedFile) {
    const std::string text = "$style { $font \"default\" $color 1 0.5 0.25 1\n"
                             "  $img { $pos 10 20 $h_align \"center\" } }\n$k 5 // end";
    // The cut falls once at every position, in the middle of names, strings, numbers, blocks and
    // the comment. At either end one of the halves is empty and has no reader, which WalkReader
    // accepts.
    for (size_t cut = 0; cut <= text.size(); ++cut) {
        TextReader r(text.substr(cut));
        // The digest is dropped on purpose: a cut text has no expected result, and only the reads
        // made on the way matter.
        WalkReader(r.get());
        TextReader head(text.substr(0, cut));
        WalkReader(head.get());
    }
}

} // namespace
