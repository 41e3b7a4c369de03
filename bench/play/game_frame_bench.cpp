// Whole frames of the game on the headless engine: the frame loop's updates and the draw submission of
// the in-game screen, from a quiet board to the busiest moment of play, and cells on the move.
#include "app/game_main.h"
#include "game/board_geometry.h"
#include "game/board_hover.h"
#include "game/menu_help.h"
#include "game/menu_ingame.h"
#include "menu/menu_manager.h"
#include "particles/part_manager.h"
#include "particles/rand_float.h"
#include "pflib/headless/headless.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

nsMenuInGame* InGame() {
    for (const nsSmartPtr<nsMenuWnd>& window : nsMenuManager::Get()->windows) {
        if (window->id == "IDM_INGAME") {
            return static_cast<nsMenuInGame*>(window.Get());
        }
    }
    return nullptr;
}

int Flying(const nsScoreEffects& effects) {
    int count = 0;
    for (const nsFlyingScore* score = effects.active; score; score = score->next) {
        ++count;
    }
    return count;
}

// The busiest frame: every number of the pool in flight (the trails they emit when the pool has room)
// and the particle pool full, as right after a run of large groups.
class BusyPlay {
  public:
    void Start(nsMenuInGame* screen) {
        inGame = screen;
        // Bursts of the removal effects all over the board, kept alive: their particles fill the pool.
        for (int i = 0; i < kFillerEffects; ++i) {
            if (nsPartEffect* effect = gPartManager->CreateEffect(&inGame->board.removal.first)) {
                effect->SetPos(nsBoard::kLeft + 400.0f * (i % 10) / 10.0f,
                               nsBoard::kTop + 450.0f * (i / 10) / 10.0f);
                fillers.push_back(effect);
            }
        }
    }
    // Between frames: numbers that landed are sent again and particles that died are replaced.
    void TopUp() {
        for (int i = Flying(inGame->scoreEffects); i < nsScoreEffects::kPoolSize; ++i) {
            const float x = nsBoard::kLeft + 20.0f * static_cast<float>(i);
            LaunchScore(inGame->scoreEffects, 100, x, 300.0f);
        }
        while (gPartManager->FreeParticles() && !fillers.empty()) {
            for (nsPartEffect* effect : fillers) {
                gPartManager->Emit(effect);
            }
        }
    }

  private:
    static constexpr int kFillerEffects = 100;
    nsMenuInGame* inGame = nullptr;
    std::vector<nsPartEffect*> fillers;
};

// Cells always on the move under a pointer that rests on a lit group: between frames, whenever the last
// fall has ended, the group under the pointer is clicked (a new board when none is left), and the pointer
// moves onto the largest group there is.
class MovingPlay {
  public:
    void Start(nsMenuInGame* screen) { inGame = screen; }
    void Step() {
        if (inGame->view.motion.Moving()) {
            return;
        }
        nsBoard& board = inGame->board;
        if (inGame->gameOver || !board.HasMoves()) {
            inGame->StartNewGame();
        }
        TVec2 best;
        int32_t bestSize = 0;
        for (int r = 0; r < nsBoard::kRows; ++r) {
            for (int c = 0; c < nsBoard::kColumns; ++c) {
                nsCellGroup group;
                FindGroup(board, c, r, group);
                if (group.size > bestSize) {
                    bestSize = group.size;
                    best = CellCentre(c, r);
                }
            }
        }
        inGame->OnMouseMove(best.x, best.y);
        inGame->OnMouseDown(best.x, best.y);
        inGame->OnMouseUp(best.x, best.y);
        // The pointer rests where the group was: whatever fell there is lit next.
        inGame->OnMouseMove(best.x + 1.0f, best.y);
    }

  private:
    nsMenuInGame* inGame = nullptr;
};

// Runs the game with frame events 16 ms apart, one benchmark iteration per frame. The time of a frame
// runs from handing its event to the engine until the engine asks for the next one; the work between
// frames (closing the help, topping up) is not counted.
void RunFrames(benchmark::State& state, bool busy, bool moving = false) {
    headless::Reset();
    headless::SetRecording(false);
    TFile::SetDataRoot(VORPELUND_DATA_DIR);
    ResetGameRand();
    gShowHelpOnNewGame = true;
    headless::SetTime(1000);

    uint32_t clockMs = 1000;
    bool started = false;
    Clock::time_point frameStart;
    // Every frame's time, for the worst and the 99th percentile: on a shared machine the single worst
    // frame is often a preemption, not the game.
    std::vector<double> times;
    times.reserve(1 << 16);
    BusyPlay play;
    MovingPlay motion;
    int movingFrames = 0;
    uint64_t draws = 0;
    int frames = 0;
    int fullPoolFrames = 0;

    headless::SetEventSource([&](TEvent& event, bool& timed, uint32_t& atMs) {
        const Clock::time_point frameEnd = Clock::now();
        if (started) {
            const double seconds = std::chrono::duration<double>(frameEnd - frameStart).count();
            state.SetIterationTime(seconds);
            times.push_back(seconds);
            draws += headless::DrawCount();
            ++frames;
        }
        if (!state.KeepRunning()) {
            return false;
        }
        if (!started) {
            // The help lies over the board at start: the board's own screen is the one measured.
            nsMenuManager::Get()->CloseMenu();
            if (busy) {
                play.Start(InGame());
            }
            if (moving) {
                motion.Start(InGame());
            }
            started = true;
        }
        if (busy) {
            play.TopUp();
            fullPoolFrames += gPartManager->FreeParticles() == nullptr;
        }
        if (moving) {
            motion.Step();
            movingFrames += InGame()->view.motion.Moving();
        }
        headless::ClearRecords();
        clockMs += 16;
        event = TEvent();
        event.type = TEvent::kFrame;
        timed = true;
        atMs = clockMs;
        frameStart = Clock::now();
        return true;
    });
    GameMain(TPlatform::GetInstance(), "");
    headless::SetEventSource(nullptr);
    headless::Reset();

    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        state.counters["worst_us"] = times.back() * 1e6;
        state.counters["p99_us"] = times[times.size() * 99 / 100] * 1e6;
    }
    state.counters["draws_per_frame"] = frames ? static_cast<double>(draws) / frames : 0.0;
    if (moving) {
        state.counters["moving_frames_%"] = frames ? 100.0 * movingFrames / frames : 0.0;
    }
    if (busy) {
        state.counters["full_pool_frames_%"] = frames ? 100.0 * fullPoolFrames / frames : 0.0;
    }
}

// The in-game screen with a full board and nothing moving.
void BM_GameFrame_Quiet(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_GameFrame_Quiet)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Cells falling and closing up in nearly every frame, a lit group under the pointer, bursts and numbers
// of the moves in flight.
void BM_GameFrame_Moving(benchmark::State& state) {
    RunFrames(state, false, true);
}
BENCHMARK(BM_GameFrame_Moving)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A full board, 20 numbers in flight and 10,000 particles.
void BM_GameFrame_Busiest(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_GameFrame_Busiest)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
