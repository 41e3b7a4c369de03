// The GL side of drawing: the sprite programs, the streaming buffers, the GL state, and the batch of the
// frame's draws that goes out in few GL calls.
#pragma once

#include "pflib/sdl/draw_batch.h"
#include "pflib/sdl/frame_counter.h"

#include <cstdint>

namespace sdlbackend {

class GlRenderer {
  public:
    static GlRenderer& Instance();

    // With the context current: builds the program, the buffers and the white texture of untextured
    // draws. False when the driver cannot run them.
    bool Init();
    // Releases every GL object while the context still exists. Draws after it are dropped.
    void Shutdown();

    // Opens a 2D pass over the game's gameW by gameH pixels inside a drawable of drawableW by drawableH.
    // The first pass of a frame clears: bars black, the picture the house background.
    bool Begin(int drawableW, int drawableH, int gameW, int gameH);
    void End();
    bool InPass() const { return mInPass; }

    void SetTexture(uint32_t id) { mPending.texture = id; }
    void SetBlend(int mode) { mPending.blend = mode; }
    void SetMapMode(int u, int v) {
        mPending.mapU = u;
        mPending.mapV = v;
    }
    void Draw(int type, const TLitVert* vertices, uint32_t count, const uint16_t* indices,
              uint32_t indexCount);

    // Sends the batched draws to GL.
    void Flush();
    // Before the swap: a frame that drew nothing is still cleared; the frame counter goes on top.
    void FinishFrame(int drawableW, int drawableH, int gameW, int gameH, double nowMs);

    // Forgets which texture GL has bound, after someone else bound or deleted one.
    void ForgetBoundTexture() { mBoundValid = false; }
    void ShowFrameCounter(bool on) { mShowCounter = on; }

  private:
    // The plain program and the multiply one; each keeps the game size its transform was set for.
    struct Program {
        unsigned id = 0;
        int transform = -1;
        int gameW = 0;
        int gameH = 0;
    };

    void SetTransform(Program& program);
    void Clear(int drawableW, int drawableH, int gameW, int gameH);
    void Apply(const DrawState& state);
    void ApplyBlend(int mode);

    bool mReady = false;
    bool mInPass = false;
    bool mFrameCleared = false;
    Program mPrograms[2];
    int mCurrent = 0; // the program in use
    unsigned mVertexBuffer = 0;
    unsigned mIndexBuffer = 0;
    unsigned mWhiteTexture = 0;
    int mGameW = 0; // the game size of this frame
    int mGameH = 0;

    DrawState mPending; // set by the game, taken by the next draw
    DrawBatch mBatch;

    // What GL has now, so that only changes are sent.
    bool mBoundValid = false;
    DrawState mBound;
    int mBlend = -1;

    bool mShowCounter = false;
    FrameCounter mCounter;
};

} // namespace sdlbackend
