// A long game of random play on the headless backend, every pool and the board checked after each frame.
//
// VORPELUND_SOAK_FRAMES sets the length (a million for the full run); VORPELUND_SOAK_SEED replays a seed.
#include "pflib/headless/headless.h"
#include "tests/reliability/game_session.h"
#include "tests/reliability/random_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

// The full million takes about half a minute on the headless backend; under the sanitizers a frame costs
// some ten times more, so the default run there is shorter, to stay near a minute.
#if defined(__SANITIZE_ADDRESS__)
constexpr uint64_t kDefaultFrames = 150000;
#else
constexpr uint64_t kDefaultFrames = 1000000;
#endif

uint64_t FromEnv(const char* name, uint64_t fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::strtoull(value, nullptr, 10) : fallback;
}

TEST(Soak, RandomPlayKeepsEveryPoolAndTheBoardWhole) {
    const uint64_t frames = FromEnv("VORPELUND_SOAK_FRAMES", kDefaultFrames);
    const uint32_t seed = uint32_t(FromEnv("VORPELUND_SOAK_SEED", std::random_device{}()));
    std::printf(
        "soak: seed %u, %llu frames (replay with VORPELUND_SOAK_SEED=%u VORPELUND_SOAK_FRAMES=%llu)\n", seed,
        static_cast<unsigned long long>(frames), seed, static_cast<unsigned long long>(frames));
    std::fflush(stdout);

    ResetForNewSession(VORPELUND_DATA_DIR);
    nsRandomPlayer player(seed, frames);
    const auto start = std::chrono::steady_clock::now();
    player.Play();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    EXPECT_EQ(player.Broken(), "") << "seed " << seed << ", after frame " << player.FramesPlayed();
    EXPECT_EQ(player.FramesPlayed(), frames)
        << "seed " << seed << ", exit requests " << headless::ExitRequests();
    // Every texture and sound handle went with the game.
    EXPECT_EQ(headless::LiveTextures(), 0);
    EXPECT_EQ(headless::LiveSounds(), 0);

    const double fps = seconds > 0.0 ? double(player.FramesPlayed()) / seconds : 0.0;
    std::printf(
        "soak: %llu frames in %.1f s: %.0f frames/s, peak RSS %.1f MB; %llu board clicks, %llu new games, "
        "%llu screens opened\n",
        static_cast<unsigned long long>(player.FramesPlayed()), seconds, fps, PeakRssMb(),
        static_cast<unsigned long long>(player.Moves()), static_cast<unsigned long long>(player.NewGames()),
        static_cast<unsigned long long>(player.ScreensOpened()));
    RecordProperty("frames_per_second", std::to_string(int(fps)));
    RecordProperty("peak_rss_mb", std::to_string(int(PeakRssMb())));
    headless::Reset();
}

} // namespace
