// Which parts of the picture a frame changes: the primitives of the shown batch and of the next one
// are matched in order, and what is left over on either side marks the tiles it may touch.
#pragma once

#include "pflib/sdl/draw_batch.h"

#include <cstdint>
#include <vector>

namespace sdlbackend {

// Game pixels, half open: x0 <= x < x1.
struct DamageRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    bool operator==(const DamageRect&) const = default;
};

// A batch as the damage sees it; the renderer's own streams, or recorded ones in tests.
struct BatchView {
    const TLitVert* vertices = nullptr;
    const uint16_t* indices = nullptr;
    const DrawRun* runs = nullptr;
    size_t runCount = 0;

    static BatchView Of(const DrawBatch& batch) {
        return {batch.Vertices().data(), batch.Indices().data(), batch.Runs().data(), batch.Runs().size()};
    }
};

class FrameDamage {
  public:
    // Tiles this many game pixels wide: rectangles snap to them, which keeps their number small.
    static constexpr int kTile = 16;
    // More rectangles than this, or more than this share of the picture: a full frame is cheaper.
    static constexpr int kMaxRects = 16;
    // (Half: rectangles fit to what changed, so the share is the pixels' own, and the redraw in parts
    // costs more per pixel than a whole frame's.)
    static constexpr float kMaxShare = 0.5f;

    // The presents remembered for back buffers older than the last frame.
    static constexpr int kMaxAge = 4;

    // margin: game pixels a primitive may reach past its vertices (a line's width, rounding out to the
    // drawable). age: how many presents ago the picture to be drawn over was shown (1: the shown one);
    // what the presents since then changed is redrawn too. False when the frame should be drawn whole;
    // else Rects() holds what to redraw (none when the pictures are the same).
    bool Compute(const BatchView& shown, const BatchView& next, int gameW, int gameH, float margin,
                 int age = 1);
    const std::vector<DamageRect>& Rects() const { return mRects; }
    // The frame last computed was presented: in parts (what it changed is remembered for older back
    // buffers) or whole (no older back buffer can be redrawn in parts).
    void Presented(bool whole);

  private:
    struct Primitive {
        uint64_t hash = 0;
        const uint16_t* indices = nullptr;
        const TLitVert* vertices = nullptr;
        const DrawRun* run = nullptr;
    };
    struct Keyed {
        uint64_t hash = 0;
        uint32_t position = 0;
    };

    static void Collect(const BatchView& batch, std::vector<Primitive>& out);
    static void Hash(Primitive& p);
    static bool Same(const Primitive& a, const Primitive& b);
    // False when the primitive lies nowhere the tiles can say (a position that is not a number).
    bool Mark(const Primitive& p);
    // The phases of Compute, in order. Matching the shown primitives to the next ones marks the tiles of
    // what is left over on either side (false: a primitive cannot be placed).
    bool MarkChanges();
    // Runs of marked tiles as rectangles, a run under an equal one growing it (false: far too many).
    bool GatherRects();
    // Joins rectangles, least added area first, until kMaxRects remain.
    void JoinRects();
    // Shrinks each rectangle to the pixels its primitives reach.
    void FitToReach();
    // False (and no rectangles) when what is left covers more than kMaxShare of the picture.
    bool SmallEnough();

    int mTilesX = 0;
    int mTilesY = 0;
    int mGameW = 0;
    int mGameH = 0;
    float mMargin = 0.0f;
    // Kept between frames: a steady frame allocates nothing.
    std::vector<Primitive> mShown;
    std::vector<Primitive> mNext;
    std::vector<Keyed> mKeys;
    std::vector<uint8_t> mTiles;
    std::vector<DamageRect> mReached; // the pixels each marked primitive reaches
    std::vector<DamageRect> mRects;
    // What the last computed frame changed by itself, and what the presents before it did ([0] the last).
    std::vector<DamageRect> mOwn;
    struct Past {
        bool whole = true;
        std::vector<DamageRect> rects;
    };
    Past mPast[kMaxAge - 1];
};

} // namespace sdlbackend
