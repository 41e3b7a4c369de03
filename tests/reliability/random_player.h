// A player who does anything at all: clicks on the board and on every control of the top screen, moves,
// drags, keys and characters, unknown events, long pauses and no pause, new games, screens opened and
// closed. Deterministic for a seed, so a failure can be replayed.
#pragma once

#include "app/pflib.h"
#include "tests/reliability/game_invariants.h"
#include "tests/support/event_step.h"

#include <cstdint>
#include <deque>
#include <random>
#include <string>

class nsRandomPlayer {
  public:
    nsRandomPlayer(uint32_t seed, uint64_t frames) : mRandom(seed), mFramesLeft(frames) {}

    // Installs the player as the headless event source and runs GameMain until the frames are played.
    // After every frame the invariants are checked; the first broken one ends the game and is kept.
    void Play();

    // Whether the exit button may be clicked (it ends the game early).
    bool exitAllowed = false;
    // Checks after every frame (the pools and the board); off, only the frame count runs.
    bool checkEveryFrame = true;

    const std::string& Broken() const { return mBroken; }
    uint64_t FramesPlayed() const { return mFramesPlayed; }
    uint64_t Moves() const { return mMoves; }
    uint64_t NewGames() const { return mNewGames; }
    uint64_t ScreensOpened() const { return mScreensOpened; }

  private:
    using Step = EventStep;
    bool NextEvent(TEvent& event, uint32_t& atMs);
    void Plan();
    void PlanClick(int32_t x, int32_t y);
    void PlanBoardClick();
    bool PlanControlClick();
    void PlanFrames(int count);
    void Push(int32_t type, int32_t x, int32_t y, int32_t key = 0, uint32_t dtMs = 16);
    int32_t Below(int32_t n) { return int32_t(mRandom() % uint32_t(n)); }

    std::mt19937 mRandom;
    uint64_t mFramesLeft = 0;
    uint64_t mFramesPlayed = 0;
    uint64_t mMoves = 0;
    uint64_t mNewGames = 0;
    uint64_t mScreensOpened = 0;
    uint32_t mClockMs = 1000;
    std::string mTopBefore;
    std::deque<Step> mSteps;
    nsGameInvariants mInvariants;
    std::string mBroken;
};
