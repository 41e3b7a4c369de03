// Numbers read as %f reads them in the "C" locale: what is taken, what it is worth, what fails.
#include "config/scan_float.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace {

// The C library's own answer, in the locale the test runs in ("C" unless a test changes it).
struct Scan {
    bool ok = false;
    // Characters used up, leading whitespace included, or -1 after a failure.
    int taken = 0;
    float value = 0.0f;
};

Scan LibraryScan(const char* text) {
    Scan s;
    int taken = -1;
    // %n is not counted in the result, so success is 1. When %f fails, %n is never reached and
    // taken keeps its -1.
    s.ok = std::sscanf(text, "%f%n", &s.value, &taken) == 1;
    s.taken = taken;
    return s;
}

Scan OurScan(const char* text) {
    Scan s;
    const char* end = ScanFloat(text, &s.value);
    s.ok = end != nullptr;
    // ScanFloat returns the place where it stopped, so the distance from the start matches what %n
    // reports.
    s.taken = end ? static_cast<int>(end - text) : -1;
    return s;
}

// Comparing bits tells -0 from 0, which == would not. Any NaN matches any other, since the bits of
// a NaN may differ.
bool SameBits(float a, float b) {
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

void ExpectSameAsLibrary(const char* text) {
    const Scan lib = LibraryScan(text);
    const Scan ours = OurScan(text);
    EXPECT_EQ(ours.ok, lib.ok) << "input: [" << text << "]";
    // After a failure only the verdict is compared; if one side alone succeeded, the check above
    // has already reported it.
    if (lib.ok && ours.ok) {
        EXPECT_EQ(ours.taken, lib.taken) << "input: [" << text << "]";
        EXPECT_TRUE(SameBits(ours.value, lib.value))
            << "input: [" << text << "] ours " << ours.value << " library " << lib.value;
    }
}

// The corners of %f: what it takes even when it cannot convert it, and what makes it fail outright.
const char* const kCases[] = {
    "1",        "  -2.5x",
    "+7",       "1e",
    "1e+",      "1E3",
    "1e5.3",    "1.2.3",
    ".",        "-",
    "+",        ".5",
    "5.",       "-.5e-1",
    "e5",       "- 1",
    "0",        "00.1e-2",
    "0x",       "0xg",
    "0x.",      "0x.p1",
    "0x1p3",    "0X1P-2",
    "0x1.8p",   "0xAbC",
    "0x1e3",    "inf",
    "infx",     "INFINITY",
    "infinit",  "+inf",
    "-Inf",     "nan",
    "NaN(1)",   "na",
    "1e999",    "-1e999",
    "1e-999",   "3.4028236e38",
    "1e-45",    "\t\n\v\f\r 9",
    "",         "x1",
    "1,5",      "0.1",
    "16777217", "123456789012345678901234567890",
};

TEST(ScanFloat, AgreesWithTheLibraryOnTheCorners) {
    for (const char* text : kCases) {
        ExpectSameAsLibrary(text);
    }
}

TEST(ScanFloat, AgreesWithTheLibraryOnRandomTexts) {
    const unsigned seed = std::random_device{}();
    // The seed changes with every run, so it is printed: a failure can be repeated by putting this
    // number in its place.
    std::printf("scan float seed %u\n", seed);
    std::mt19937 random(seed);
    // Mostly the characters that numbers, exponents, hex, inf and nan are made of, so that many
    // texts come close to being valid.
    const char alphabet[] = "0123456789.eE+-xXpPinfaty \t$";
    for (int i = 0; i < 200000; ++i) {
        char text[13];
        // Gives 0 to 11 characters, so with the zero at most 12 of the 13 bytes are used.
        const int length = static_cast<int>(random() % 12);
        for (int k = 0; k < length; ++k) {
            // One less than the size, to keep the string's own terminator out of the draw.
            text[k] = alphabet[random() % (sizeof alphabet - 1)];
        }
        text[length] = '\0';
        const Scan lib = LibraryScan(text);
        const Scan ours = OurScan(text);
        // ASSERT stops at the first difference instead of reporting thousands of them.
        ASSERT_TRUE(ours.ok == lib.ok &&
                    (!lib.ok || (ours.taken == lib.taken && SameBits(ours.value, lib.value))))
            << "seed " << seed << ", input: [" << text << "]";
    }
}

TEST(ScanFloat, FailureLeavesTheValueAlone) {
    float value = 3.0f;
    EXPECT_EQ(ScanFloat("x", &value), nullptr);
    EXPECT_EQ(ScanFloat("", &value), nullptr);
    // Still the starting 3 after two failures, which lets callers put a default there beforehand.
    EXPECT_EQ(value, 3.0f);
}

TEST(ScanFloat, DecimalPointStaysADotUnderADecimalCommaLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed (apt-get install locales; locale-gen)";
    }
    float dot = 0.0f;
    // The space after the number gives the end pointer a known character to be checked against.
    const char* dotEnd = ScanFloat("1.5 ", &dot);
    float comma = 0.0f;
    const char* commaEnd = ScanFloat("2,5 ", &comma);
    // Put back before the first ASSERT, which would otherwise return with the changed locale still
    // set.
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_NE(dotEnd, nullptr);
    EXPECT_EQ(dot, 1.5f);
    EXPECT_EQ(*dotEnd, ' ');
    ASSERT_NE(commaEnd, nullptr);
    // The comma ends the number even where the locale uses it as the decimal point: 2, not 2.5.
    EXPECT_EQ(comma, 2.0f);
    EXPECT_EQ(*commaEnd, ',');
}

} // namespace
