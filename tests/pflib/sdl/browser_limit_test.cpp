// Link buttons: quick clicks start one browser a second, and a dropped click is not started later.
#include "pflib/sdl/browser_limit.h"

#include <gtest/gtest.h>

#include <vector>

using sdlbackend::BrowserLimit;

namespace {

// Replays lists of click times in milliseconds against a BrowserLimit and compares the times it
// lets through with the expected ones. Each case gets a fresh limit, because Allow depends on
// earlier clicks; the time is passed in, so nothing has to wait.
TEST(BrowserLimit, OneBrowserPerSecond) {
    const struct {
        const char* what;
        std::vector<double> clicksAt;
        std::vector<double> startedAt;
    } cases[] = {
        {"the first click starts one at once", {5000.0}, {5000.0}},
        {"a click at the start of the clock", {0.0, 10.0}, {0.0}},
        {"200 clicks in two seconds start two",
         [] {
             std::vector<double> at;
             for (int i = 0; i < 200; ++i) {
                 // The clicks run from 0 to 1990 ms: those at 0 and 1000 start a browser, and the
                 // next start would be due at 2000.
                 at.push_back(i * 10.0);
             }
             return at;
         }(),
         {0.0, 1000.0}},
        {"clicks a second apart all start", {0.0, 1000.0, 2000.0}, {0.0, 1000.0, 2000.0}},
        {"a refused click does not push the next one back", {0.0, 999.0, 1000.0}, {0.0, 1000.0}},
    };
    for (const auto& c : cases) {
        BrowserLimit limit;
        std::vector<double> started;
        for (double at : c.clicksAt) {
            if (limit.Allow(at)) {
                started.push_back(at);
            }
        }
        EXPECT_EQ(started, c.startedAt) << c.what;
    }
}

} // namespace
