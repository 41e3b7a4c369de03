// The cost of one pass of the frame loop on the headless backend: with no screen open (the loop's own
// work, the application and the particle update), with the help screen resting on top, and with keys:
// Tab walking the help screen's controls, an arrow walking the board cursor on the in-game screen.
#include "app/game_main.h"
#include "menu/menu_manager.h"
#include "pflib/headless/headless.h"

#include <benchmark/benchmark.h>

namespace {

// Plays one event per benchmark iteration through the whole game: frames, or (with a key) the key's
// presses and releases in turn. keepScreens is how many screens stay open of the two at start.
void RunFrames(benchmark::State& state, size_t keepScreens, int32_t key = 0) {
    headless::Reset();
    headless::SetRecording(false);
    TFile::SetDataRoot(VORPELUND_DATA_DIR);
    uint32_t clock = 1000;
    bool prepared = false;
    bool press = false;
    headless::SetEventSource([&](TEvent& event, bool& timed, uint32_t& atMs) {
        if (!prepared) {
            prepared = true;
            while (nsMenuManager::Get()->stack.size() > keepScreens) {
                nsMenuManager::Get()->CloseMenu();
            }
        }
        if (!state.KeepRunning()) {
            return false;
        }
        press = !press;
        event = TEvent();
        event.type = key == 0 ? TEvent::kFrame : press ? TEvent::kKeyDown : TEvent::kKeyUp;
        event.key = key;
        clock += 16;
        timed = true;
        atMs = clock;
        return true;
    });
    GameMain(TPlatform::GetInstance(), "");
    headless::Reset();
}

void BM_EmptyFrame(benchmark::State& state) {
    RunFrames(state, 0);
}
BENCHMARK(BM_EmptyFrame);

void BM_HelpScreenFrame(benchmark::State& state) {
    RunFrames(state, 2);
}
BENCHMARK(BM_HelpScreenFrame);

void BM_HelpScreenTab(benchmark::State& state) {
    RunFrames(state, 2, TEvent::kTab);
}
BENCHMARK(BM_HelpScreenTab);

// The cursor climbs its column and then stays at the top: every press is a step or a refused one.
void BM_InGameArrow(benchmark::State& state) {
    RunFrames(state, 1, TEvent::kUp);
}
BENCHMARK(BM_InGameArrow);

} // namespace
