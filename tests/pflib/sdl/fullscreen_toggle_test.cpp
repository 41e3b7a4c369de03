// The fullscreen keys: a burst of presses becomes at most a few switches, and an even burst none.
#include "pflib/sdl/fullscreen_toggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using sdlbackend::FullscreenToggle;

namespace {

// Steps: 'p' a press, a number the frame time in ms at which the pump asks whether to switch.
struct ToggleCase {
    const char* what;
    std::vector<std::string> steps;
    std::vector<double> switchesAt;
};

TEST(FullscreenToggle, PressesAreMergedAndSpaced) {
    const ToggleCase cases[] = {
        {"one press switches at the next frame", {"p", "0", "16"}, {0.0}},
        {"no press, no switch", {"0", "16", "1000"}, {}},
        {"two presses in one frame cancel out", {"p", "p", "0", "16"}, {}},
        {"a hundred presses in one frame: an even burst does nothing", {"p*100", "0", "300"}, {}},
        {"an odd burst is one switch", {"p*101", "0", "300"}, {0.0}},
        {"a second press waits for the gap", {"p", "0", "p", "16", "100", "250"}, {0.0, 250.0}},
        {"presses quicker than the gap merge: six presses, two switches",
         {"p", "0", "p", "100", "p", "200", "p", "300", "p", "400", "p", "500", "600", "700", "800"},
         {0.0, 300.0}},
    };
    for (const ToggleCase& c : cases) {
        FullscreenToggle toggle;
        std::vector<double> switched;
        for (const std::string& step : c.steps) {
            if (step[0] == 'p') {
                const int count = step.size() > 2 ? std::stoi(step.substr(2)) : 1;
                for (int i = 0; i < count; ++i) {
                    toggle.Press();
                }
            } else if (toggle.Due(std::stod(step))) {
                switched.push_back(std::stod(step));
            }
        }
        EXPECT_EQ(switched, c.switchesAt) << c.what;
    }
}

} // namespace
