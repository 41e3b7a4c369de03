// Formatting of the engine's text type.
#include "app/pflib.h"

#include <gtest/gtest.h>

namespace {

TEST(Str, FormatsLikePrintf) {
    EXPECT_EQ(str::format("MakeDialog { GameWindow { x = 0, y = 0, w = %d, h = %d }, }", 640, 480),
              str("MakeDialog { GameWindow { x = 0, y = 0, w = 640, h = 480 }, }"));
    EXPECT_EQ(str::format("%s:%d %.2f", "score", -3, 1.5), str("score:-3 1.50"));
    EXPECT_EQ(str::format("%s", ""), str(""));
    EXPECT_TRUE(str::format("%s", "").empty());

    // Longer than any small buffer a formatter might start with.
    const std::string longText(5000, 'z');
    EXPECT_EQ(str::format("<%s>", longText.c_str()).length(), 5002u);
}

TEST(Str, NullTextIsEmpty) {
    EXPECT_TRUE(str(static_cast<const char*>(nullptr)).empty());
}

} // namespace
