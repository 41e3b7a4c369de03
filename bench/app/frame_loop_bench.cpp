// The cost of one pass of the frame loop on the headless backend: with no screen open (the loop's own
// work, the application and the particle update), and with the help screen resting on top.
#include "app/game_main.h"
#include "menu/menu_manager.h"
#include "pflib/headless/headless.h"

#include <benchmark/benchmark.h>

namespace {

// Plays frame events, one per benchmark iteration, through the whole game.
void RunFrames(benchmark::State& state, bool emptyStack) {
    headless::Reset();
    headless::SetRecording(false);
    TFile::SetDataRoot(VORPELUND_DATA_DIR);
    uint32_t clock = 1000;
    bool prepared = false;
    headless::SetEventSource([&](TEvent& event, bool& timed, uint32_t& atMs) {
        if (!prepared) {
            prepared = true;
            while (emptyStack && nsMenuManager::Get()->GetTopMenu()) {
                nsMenuManager::Get()->CloseMenu();
            }
        }
        if (!state.KeepRunning()) {
            return false;
        }
        event = TEvent();
        event.type = TEvent::kFrame;
        clock += 16;
        timed = true;
        atMs = clock;
        return true;
    });
    GameMain(TPlatform::GetInstance(), "");
    headless::Reset();
}

void BM_EmptyFrame(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_EmptyFrame);

void BM_HelpScreenFrame(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_HelpScreenFrame);

} // namespace
