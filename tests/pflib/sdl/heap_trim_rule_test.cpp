// When the game hands freed heap back: after bursts of play, and once play goes quiet, never over and
// over at rest.
#include "pflib/sdl/heap_release.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sdlbackend::HeapTrimRule;

constexpr size_t kMiB = size_t(1) << 20;
constexpr size_t kKiB = size_t(1) << 10;

TEST(HeapTrimRule, TrimsAfterBurstsAndWhenPlayGoesQuiet) {
    struct Look {
        size_t freeBytes;
        size_t resident;
    };
    struct Case {
        const char* name;
        std::vector<Look> looks; // after a first trim that left 4 MiB free at 90 MiB resident
        std::string trims;       // one letter a look: t trimmed, . not
    } cases[] = {
        {"at rest nothing changes",
         {{4 * kMiB, 90 * kMiB}, {4 * kMiB, 90 * kMiB}, {4 * kMiB, 90 * kMiB}},
         "..."},
        {"a burst grows the resident size", {{4 * kMiB, 90 * kMiB + kMiB + 1}}, "t"},
        {"a burst's memory freed after the look that saw it used",
         {{3 * kMiB, 91 * kMiB}, {4 * kMiB + 200 * kKiB, 91 * kMiB}},
         ".t"},
        {"play goes on: small frees are left to it",
         {{3 * kMiB, 90 * kMiB}, {3 * kMiB + 600 * kKiB, 90 * kMiB}, {3 * kMiB + 300 * kKiB, 90 * kMiB}},
         "..."},
        {"then play goes quiet: what it freed goes back, once",
         {{3 * kMiB, 90 * kMiB},
          {3 * kMiB + 600 * kKiB, 90 * kMiB},
          {3 * kMiB + 600 * kKiB + 8 * kKiB, 90 * kMiB},
          {3 * kMiB + 600 * kKiB + 8 * kKiB, 90 * kMiB}},
         "..t."},
        {"quiet with little freed: no trim",
         {{3 * kMiB, 90 * kMiB}, {3 * kMiB + 200 * kKiB, 90 * kMiB}, {3 * kMiB + 200 * kKiB, 90 * kMiB}},
         "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeapTrimRule rule;
        ASSERT_TRUE(rule.Due(8 * kMiB, 95 * kMiB)) << "the first look trims";
        rule.Trimmed(4 * kMiB, 90 * kMiB);
        std::string trims;
        for (const Look& look : c.looks) {
            const bool due = rule.Due(look.freeBytes, look.resident);
            trims += due ? 't' : '.';
            if (due) {
                // What a trim leaves: the free chunks stay counted, the pages go.
                rule.Trimmed(look.freeBytes, look.resident - 512 * kKiB);
            }
        }
        EXPECT_EQ(trims, c.trims);
    }
}

} // namespace
