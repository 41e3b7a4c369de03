// The GL side of drawing: the sprite programs, the streaming buffers, the GL state, and the batch of the
// frame's draws that goes out in few GL calls.
#pragma once

#include "pflib/sdl/draw_batch.h"
#include "pflib/sdl/frame_counter.h"
#include "pflib/sdl/frame_damage.h"
#include "pflib/sdl/letterbox.h"
#include "pflib/sdl/presenter.h"
#include "pflib/sdl/run_merge.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace sdlbackend {

enum class Presented {
    kNothing, // the picture on screen is still right
    kWhole,   // the whole drawable was drawn
    kParts,   // only PartsDrawn() were drawn; the rest of the retained picture stays
};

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
    void DrawQuads(const TLitVert* vertices, uint32_t count);
    // Turned squares: many at once go straight to a GL texture as they are, one record a square, whose
    // corners the GPU places where the context's shaders can; otherwise their quads join the batch.
    void DrawSquares(const TTurnedSquare* squares, uint32_t count);
    void Draw(int type, const TLitVert* vertices, uint32_t count, const uint16_t* indices,
              uint32_t indexCount);

    // Sends the batched draws to GL and empties the batch.
    void Flush();
    // Before presenting: a frame that drew nothing is still cleared; the frame counter goes on top.
    // kNothing when the frame is the one already on screen to the last vertex: nothing was sent to GL.
    // An idle screen then costs almost nothing. Where the presenter knows what the back buffer holds (a
    // frame shown a present or a few ago), a frame that changes little redraws only the rectangles that
    // changed since.
    Presented FinishFrame(int drawableW, int drawableH, int gameW, int gameH, double nowMs,
                          Presenter& presenter);
    // The parts drawn that are still to be presented (one under a press may have been shown already).
    const std::vector<PresentRect>& PartsToPresent() const { return mShownFirst ? mPartsLeft : mParts; }
    // The frame to be finished next answers a press at this game point: the rectangle redrawn there is
    // drawn and shown before the others.
    void AnswerPressAt(int gameX, int gameY) {
        mPressX = gameX;
        mPressY = gameY;
        mPressDue = true;
    }
    // Instead of FinishFrame when nobody can see the window (minimised or hidden): the frame's draws are
    // dropped unsent, and the next frame is drawn whole. The game's updates go on as ever. pictureKept:
    // the window still shows the last picture presented (a compositor not yet asking for the next), so
    // the next frame changes only what differs from it.
    void DropFrame(double nowMs, bool pictureKept = false);
    // After a frame was presented: the presenter's verdict is followed, and with the damage check on the
    // window's picture (read through the presenter) is compared too.
    void AfterPresent(const PresentVerdict& verdict, const Presenter& presenter);
    // A texture is about to go: draws still waiting for it are sent now (the frame is then drawn in full).
    void FlushBeforeTextureGoes() {
        if (!mBatch.Empty()) {
            SubmitEarly();
        }
    }
    // The next frame is drawn whatever it holds (the window was exposed, resized or shown again).
    void ForceRedraw() { mForceRedraw = true; }
    // As ForceRedraw, after a swap or a resize: the driver may hand out a new back buffer, and Mesa's
    // software path then loses a frame's first draw when that draw covers the picture (the background
    // stayed black). The next frame starts with a clear of the whole drawable, which is never skipped.
    void RedrawOnNewBuffer() {
        mForceRedraw = true;
        mClearAll = true;
    }

    // Forgets which texture GL has bound, after someone else bound or deleted one.
    void ForgetBoundTexture() { mBoundValid = false; }
    void ShowFrameCounter(bool on) { mShowCounter = on; }

  private:
    // The house background behind the board.
    static constexpr float kBackground[3] = {0x10 / 255.0f, 0x15 / 255.0f, 0x1f / 255.0f};

    // A run of normal blending whose texels and vertex colours are all fully opaque replaces what lies
    // behind it exactly: it is drawn without blending (the same picture, no read of the one behind).
    static DrawState Effective(const DrawState& state, const TLitVert* vertices, const uint16_t* indices,
                               uint32_t count);

    // The plain program and the multiply one; each keeps the game size its transform was set for.
    struct Program {
        unsigned id = 0;
        int transform = -1;
        int firstSquare = -1; // programs of squares: where the run's records begin
        int gameW = 0;
        int gameH = 0;
    };

    // Whether the drawable keeps its picture between presents, so that parts of it may be redrawn.
    // Turning it on draws the next frame whole.
    void AllowParts(bool on) {
        if (on && !mPartsAllowed) {
            mForceRedraw = true;
        }
        mPartsAllowed = on;
    }
    bool LinkPrograms();
    void SetTransform();
    // Sends what the frame has gathered so far, clearing first; the frame can no longer be skipped.
    void SubmitEarly();
    bool SameAsShown(int drawableW, int drawableH);
    // How many of the batch's first n vertices are the shown frame's (n at most both sizes).
    size_t PrefixAsShown(size_t n) const;
    // Sends the batched draws to GL and keeps the batch.
    void Submit();
    // The batch's vertices into GL's buffer: what differs from the shown frame where GL holds that.
    void UploadVertices();
    void MakeQuadIndices();
    // A large draw of quads where frames are drawn whole (a browser): its vertices go to a GL buffer of
    // their own at once, from the caller's memory, instead of being copied into the batch first. False
    // when it cannot be done so (the caller then adds the quads to the batch as ever).
    bool DrawStraight(const TLitVert* vertices, uint32_t count);
    // A buffer for this frame's next straight run; 0 when the frame has used all it may.
    unsigned TakeStraightBuffer();
    bool TakesStraight() const { return !mFixed && !mPartsAllowed && !mCheckLog; }
    // The vertex attributes read from buffer; the main vertex buffer stays the one bound for uploads.
    void PointAttributes(unsigned buffer);
    // The batch's square records into the texture of records, 256 squares (1280 texels) a row.
    void UploadSquares();
    static constexpr uint32_t kRowSquares = 256;
    static constexpr uint32_t kFirstSquareRows = 40; // 10,240 squares: a full particle pool at once
    // The vertex attribute arrays on, or off for a draw of squares (which reads no vertex).
    void UseVertexArrays(bool on);
    // A draw is joining the batch: GL no longer holds it as it is.
    void ForgetSentBatch() {
        if (mVertexHolds == VertexHolds::kBatch) {
            mVertexHolds = VertexHolds::kNothing;
        }
    }
    void BindIndices(unsigned buffer);
    // Takes the frame's batch as the one on screen, leaving the batch empty.
    void KeepAsShown(int drawableW, int drawableH);
    void Clear(int drawableW, int drawableH, int gameW, int gameH);
    bool FirstDrawCovers(int gameW, int gameH) const;
    // The bars' colour: the edge of a background that fills the picture, else the house background.
    void BarColor(int gameW, int gameH, float rgb[3]) const;
    // Redraws only what changed since the shown frame; false when the frame should be drawn whole.
    bool DrawParts(int drawableW, int drawableH, int gameW, int gameH, int age, Presenter& presenter);
    // Draws rectangle i of mParts with its draws.
    void DrawPart(size_t i);
    // The rectangle holding the press this frame answers; mParts.size() when none does.
    size_t PartUnderPress() const;
    void CheckParts(int drawableW, int drawableH, int gameW, int gameH);
    // After a present: the window against the frame drawn whole (copied: not swapped).
    void CheckShown(bool copied, const Presenter& presenter);
    // After a whole frame was copied to the window: the window against the same frame drawn again.
    void CheckWholeShown(const Presenter& presenter);
    void ReadPicture(std::vector<uint8_t>& out);
    void Apply(const DrawState& state, bool squares = false);
    // GL's viewport, set only when it changes.
    void SetViewport(int x, int y, int w, int h);
    void ApplyBlend(int mode, bool squares = false);

    bool mReady = false;
    bool mInPass = false;
    bool mFrameCleared = false;
    // Plain, multiply, and the same two for turned squares (where mSquares).
    Program mPrograms[4];
    int mCurrent = 0;                   // the program in use; with fixed functions 1 is the multiply set-up
    bool mSquares = false;              // turned squares are drawn from their records
    bool mSquareArrays = true;          // the vertex attribute arrays are on
    unsigned mSquareTexture = 0;        // the frame's square records, on unit 1
    uint32_t mSquareRows = 0;           // rows it has room for
    std::vector<TLitVert> mSquareQuads; // many squares placed here to be sent straight (WebGL 1)
    bool mFixed = false;
    int mFixedW = 0; // the game size the fixed-function projection was set for
    int mFixedH = 0;
    unsigned mVertexBuffer = 0;
    unsigned mIndexBuffer = 0;
    unsigned mQuadIndexBuffer = 0; // the quad pattern for a whole batch, made once
    unsigned mBoundIndices = 0;
    unsigned mAttributesAt = 0; // the buffer the vertex attributes read
    // Buffers of straight runs, reused frame after frame; the first mStraightUsed serve this frame.
    std::vector<unsigned> mStraightBuffers;
    size_t mStraightUsed = 0;
    // What GL's vertex buffer holds: the batch as it is, the shown frame's vertices, or nothing known.
    enum class VertexHolds { kNothing, kBatch, kShown };
    VertexHolds mVertexHolds = VertexHolds::kNothing;
    size_t mVertexCapacity = 0; // bytes
    // How many of the batch's vertices the frame's comparison found as shown (SIZE_MAX: not compared).
    size_t mKnownPrefix = SIZE_MAX;
    // What the index buffer holds since Submit last filled it; false once anything else did.
    std::vector<uint16_t> mSentGroupIndices;
    bool mGroupIndicesSent = false;
    unsigned mWhiteTexture = 0;
    int mGameW = 0; // the game size of this frame
    int mGameH = 0;

    DrawState mPending; // set by the game, taken by the next draw
    DrawBatch mBatch;
    // What Submit draws: each run's state as drawn, the runs grouped, the groups' indices. Kept between
    // frames: a steady frame allocates nothing.
    std::vector<DrawState> mRunStates;
    RunMerger mMerger;
    std::vector<uint16_t> mGroupIndices;
    std::vector<size_t> mGroupOffsets;

    // What GL has now, so that only changes are sent.
    bool mBoundValid = false;
    DrawState mBound;
    int mBlend = -1;
    unsigned mBlendEquation = 0; // 0: not known
    unsigned mBlendSource = 0;
    unsigned mBlendDestination = 0;
    int mViewport[4] = {-1, -1, -1, -1};

    // The frame on screen, to skip drawing it again. Kept between frames: a steady frame allocates nothing.
    bool mForceRedraw = true;
    bool mClearAll = true; // the next whole frame clears the whole drawable first
    bool mSubmittedEarly = false;
    int mDrawableW = 0; // of the pass being gathered
    int mDrawableH = 0;
    int mShownW = 0;
    int mShownH = 0;
    uint64_t mShownTextureChanges = 0;
    float mShownBar[3] = {-1.0f, -1.0f, -1.0f}; // the bars are cleared only when a frame is drawn whole
    std::vector<TLitVert> mShownVertices;
    std::vector<uint16_t> mShownIndices;
    std::vector<DrawRun> mShownRuns;
    bool mShownStraight = false; // some of the shown frame's runs were straight

    bool mPartsAllowed = false;
    Presented mLastResult = Presented::kNothing; // of the frame last finished
    FrameDamage mDamage;
    std::vector<PresentRect> mParts;
    std::vector<uint16_t> mPartIndices;
    std::vector<DrawRun> mPartRuns;
    std::vector<uint32_t> mPartRunEnds;  // per rectangle, where its runs end in mPartRuns
    std::vector<bool> mPartHidden;       // per rectangle, whether an opaque quad covers all of it
    bool mShownFirst = false;            // one part was shown before the others were drawn
    std::vector<PresentRect> mPartsLeft; // then: the others
    bool mPressDue = false;
    int mPressX = 0;
    int mPressY = 0;

    // VORPELUND_DAMAGE_CHECK names a file: each frame drawn in parts is drawn whole too, and the
    // pictures are compared (the test of the partial redraw). Costly; for tests only.
    std::FILE* mCheckLog = nullptr;
    bool mCheckFront = false;
    bool mCheckWholeFront = false;    // a whole frame on the copy path: its window is checked too
    int mCheckSize[4] = {0, 0, 0, 0}; // drawable and game size of that frame
    PresentRect mCheckBox;            // the picture read, in the drawable
    uint64_t mFrameNumber = 0;
    std::vector<uint8_t> mCheckParts;
    std::vector<uint8_t> mCheckWhole;

    bool mShowCounter = false;
    FrameCounter mCounter;
};

} // namespace sdlbackend
