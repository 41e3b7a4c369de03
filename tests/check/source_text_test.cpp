// The checker's view of a text: comment removal with its map back to lines, and the items of a level.
#include "config/comment_strip.h"
#include "tools/check/source_text.h"
#include "tools/check/text_items.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace {

// Checks the mapped comment removal against the one the game's reader uses, then the level walker
// built for such text. RealStrip is the yardstick: it lets StripComments edit its own copy in
// place and reads the result up to the terminator. ExpectSameAsReader compares both results, on
// chosen texts and on random ones. The later tests pin line numbers, joined tokens, zero bytes and
// the items ListItems finds.
std::string RealStrip(std::string text) {
    StripComments(text.data());
    return std::string(text.c_str());
}

// The map is only worth something if the text it maps is the one the game's reader searches.
void ExpectSameAsReader(const std::string& input) {
    std::string stripped;
    std::vector<size_t> origin;
    StripCommentsMapped(input, stripped, origin);
    ASSERT_EQ(stripped, RealStrip(input)) << "input: " << testing::PrintToString(input);
    ASSERT_EQ(origin.size(), stripped.size());
    // Every kept character must equal the one its origin points at, and origins must rise
    // strictly, so nothing is repeated or reordered.
    for (size_t i = 0; i < stripped.size(); ++i) {
        ASSERT_EQ(input[origin[i]], stripped[i]);
        ASSERT_TRUE(i == 0 || origin[i] > origin[i - 1]);
    }
}

TEST(SourceText, CommentRemovalMatchesTheReader) {
    const char* const cases[] = {
        "",
        "$a 1\n$b 2",
        "$a 5// note\n7",
        "$a \"x // y ; z\" // gone\n$b 1",
        "/* one */$a /* two\n three */ 1",
        "; all of it\n$a 1 ; and this\n",
        "$a 1 // no line feed at the end",
        "/* unclosed $a 1",
        "$s \"unclosed // quote\n$b 2 // c\n",
        "/// //\n/*/ */ ;;\n",
        "a/\n/b",
        "\"\"//\"\n\"x",
    };
    for (const char* text : cases) {
        ExpectSameAsReader(text);
    }
}

TEST(SourceText, CommentRemovalMatchesTheReaderOnRandomText) {
    const unsigned seed = std::random_device{}();
    // The seed differs on each run, so it is printed to let a failing run be repeated.
    std::printf("seed %u\n", seed);
    std::mt19937 random(seed);
    const char alphabet[] = "$ab1 \n/*;\"{}";
    for (int round = 0; round < 3000; ++round) {
        std::string text(size_t(random() % 40), ' ');
        for (char& c : text) {
            // The minus 1 leaves out the literal's terminating zero.
            c = alphabet[random() % (sizeof alphabet - 1)];
        }
        ExpectSameAsReader(text);
        // A failed ASSERT in the helper returns only from the helper, so the loop has to ask and
        // stop by itself.
        if (HasFatalFailure()) {
            FAIL() << "seed " << seed;
        }
    }
}

TEST(SourceText, LinesOfTheOriginalSurviveRemovedComments) {
    nsSourceText source;
    source.SetText("// head\n/* two\nlines */\n$a 1 ; tail\n$b 2\n");
    const std::string& text = source.Stripped();
    EXPECT_EQ(source.LineOf(text.find("$a")), 4);
    EXPECT_EQ(source.LineOf(text.find("$b")), 5);
    // The blank before "; tail" survives and keeps "1" and "$b" apart, though their line feed is
    // gone.
    EXPECT_TRUE(source.Glued().empty());
}

TEST(SourceText, GluedTokensAreFoundAtTheCut) {
    nsSourceText source;
    source.SetText("$a 5// note\n7\n$b 1// x\n$c 2\n");
    ASSERT_EQ(source.Glued().size(), 2u);
    EXPECT_EQ(source.Stripped()[source.Glued()[0].offset], '7');
    EXPECT_EQ(source.LineOf(source.Glued()[0].offset - 1), 1);
    EXPECT_EQ(source.Stripped()[source.Glued()[1].offset], '$');
}

TEST(SourceText, ZeroByteEndsTheText) {
    nsSourceText source;
    // The length 10 counts five characters, the zero and four more; a bare literal would end at
    // the zero.
    source.SetText(std::string("$a 1\n\0$b 2", 10));
    EXPECT_EQ(source.Stripped(), "$a 1\n");
    EXPECT_TRUE(source.HasZeroByte());
    EXPECT_EQ(source.ZeroByteLine(), 2);
}

struct ItemsCase {
    const char* name;
    const char* text;
    const char* items; // "k:name" / "b:name" per item, blank separated; "!" marks a block touching a brace
    int stray;
};

std::string Describe(const nsLevelItems& level) {
    std::string out;
    for (const nsTextItem& item : level.items) {
        // A "?" after the name marks a block without its closing brace: "$a { $x 1" gives "b:a?".
        out += (out.empty() ? "" : " ") + std::string(item.block ? "b:" : "k:") + item.name +
               (item.afterOtherBlock ? "!" : "") + (item.closed ? "" : "?");
    }
    return out;
}

TEST(TextItems, LevelsAreWalkedAsTheReaderWalksThem) {
    const ItemsCase cases[] = {
        {"KeysAndBlocks", "$a 1 $b { $x 1 } $c \"s\"", "k:a b:b k:c", 0},
        {"NestedKeysStayInside", "$a { $b { $c 1 } $d 2 }", "b:a", 0},
        {"MarkerInsideAString", "$t \"cost $36 $pos 1\" $u 2", "k:t k:u", 0},
        {"MarkerInsideAToken", "$a 5$b 7", "k:a k:b", 0},
        {"BlockTouchingOtherBlock", "$a { $x 1 }$b { $y 2 }", "b:a b:b!", 0},
        {"BlockTouchingSameBlock", "$a { $x 1 }$a { $y 2 }", "b:a b:a", 0},
        {"UnclosedBlock", "$a { $x 1", "b:a?", 0},
        {"StrayBeforeFirstKey", "pos 1 2 $a 1", "k:a", 1},
        {"StrayAfterBlock", "$a { $x 1 } } junk $b 1", "b:a k:b", 1},
        {"StringWithoutClosingQuote", "$a \"open $b 1", "k:a k:b", 0},
    };
    for (const ItemsCase& c : cases) {
        const std::string text = c.text;
        const nsLevelItems level = ListItems(text, 0, text.size());
        EXPECT_EQ(Describe(level), c.items) << c.name;
        EXPECT_EQ(int(level.stray.size()), c.stray) << c.name;
    }
}

} // namespace
