// Figures for measuring the real game, asked for with VORPELUND_FRAME_STATS=1 in the environment: one
// line a second on stderr, "frame_stats fps F gl_draws G game_draws D vertices_sent V presents P" (G, D
// and V per frame, averaged; V the vertices uploaded to GL; P the pictures sent to the window system a
// second, which a compositor may ask for less often than F).
// Another number is the line's period in seconds: the real-window tests wait for "gl_draws 0.0" in
// tenths of a second to know the picture has come to rest.
// Without the variable the counting is a few increments a frame and nothing is written.
#pragma once

#include <cstdint>

namespace sdlbackend {

class FrameStats {
  public:
    static FrameStats& Instance();

    // One TRenderer draw of the game, one GL draw call of a flushed batch.
    void CountGameDraw() { ++mGameDraws; }
    void CountGlDraw() { ++mGlDraws; }
    void CountUpload(uint64_t vertices) { mSent += vertices; }
    void CountPresent() { ++mPresents; }
    // A finished frame; writes the line when a period has passed since the last one.
    void FrameDone(double nowMs);

  private:
    FrameStats();

    bool mOn = false;
    double mPeriodMs = 1000.0;
    double mWindowStartMs = -1.0;
    uint32_t mFrames = 0;
    uint64_t mGameDraws = 0;
    uint64_t mGlDraws = 0;
    uint64_t mSent = 0;
    uint32_t mPresents = 0;
};

} // namespace sdlbackend
