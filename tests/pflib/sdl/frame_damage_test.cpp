// What a frame changes, found from the shown batch and the next one: recorded scenes shaped like the
// game's (background, board, strips, particles) changed one way at a time.
#include "pflib/sdl/frame_damage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using sdlbackend::BatchView;
using sdlbackend::DamageRect;
using sdlbackend::DrawBatch;
using sdlbackend::DrawState;
using sdlbackend::FrameDamage;

namespace {

// Scenes build these with positional braces, so the order of the fields matters. The trailing
// defaults let an ordinary quad stop after its texture.
struct Quad {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    uint32_t texture = 0;
    int blend = TRenderer::kBlendNormal;
    float u = 0.0f; // where its texture starts: a scrolling strip moves only this
    bool line = false;
};

using Scene = std::vector<Quad>;

enum Texture : uint32_t { kBackground = 1, kCells, kStrip, kSpark };

// The game's screen: an opaque background, 16 by 18 cells, two strips, the score box.
Scene GameScene() {
    // The order is relied on by index: 0 is the background, 1 to 288 the cells row by row, 289 and
    // 290 the strips, 291 the score box. Changes to a scene go by these indices, so a new quad
    // belongs at the end.
    Scene scene{{0.0f, 0.0f, 640.0f, 480.0f, kBackground, TRenderer::kBlendOpaque}};
    for (int row = 0; row < 18; ++row) {
        for (int column = 0; column < 16; ++column) {
            scene.push_back({25.0f + column * 25.0f, 15.0f + row * 25.0f, 25.0f, 25.0f, kCells});
        }
    }
    scene.push_back({0.0f, 0.0f, 640.0f, 12.0f, kStrip});
    scene.push_back({0.0f, 466.0f, 640.0f, 14.0f, kStrip});
    scene.push_back({450.0f, 12.0f, 176.0f, 50.0f, 0});
    return scene;
}

// Each quad becomes its own draw, with its state set just before it, in scene order. A later quad
// therefore lies over an earlier one.
void Fill(DrawBatch& batch, const Scene& scene) {
    batch.Clear();
    for (const Quad& q : scene) {
        batch.SetState(DrawState{q.texture, q.blend, TRenderer::kMapClamp, TRenderer::kMapClamp});
        TLitVert v[4];
        // The corners run top left, bottom left, bottom right, top right. That makes u higher for
        // i of 2 and 3, and v 1 for i of 1 and 2.
        const float xs[4] = {q.x, q.x, q.x + q.w, q.x + q.w};
        const float ys[4] = {q.y, q.y + q.h, q.y + q.h, q.y};
        for (int i = 0; i < 4; ++i) {
            v[i].pos = {xs[i], ys[i], 0.0f};
            v[i].color = TColor32(255, 255, 255, 255);
            v[i].uv = {q.u + (i >= 2 ? 1.0f : 0.0f), (i == 1 || i == 2) ? 1.0f : 0.0f};
        }
        if (q.line) {
            // The two ends are the top corners, so a line is always horizontal and its h plays no
            // part.
            const TLitVert ends[2] = {v[0], v[3]};
            batch.Add(TRenderer::kDrawLineStrip, ends, 2, nullptr, 0);
        } else {
            batch.Add(TRenderer::kDrawTriangleFan, v, 4, nullptr, 0);
        }
    }
}

// What changes from the shown scene to the next, as the renderer would find it from their batches.
bool Compute(FrameDamage& damage, const Scene& shown, const Scene& next, float scale = 1.0f) {
    DrawBatch a;
    DrawBatch b;
    Fill(a, shown);
    Fill(b, next);
    return damage.Compute(BatchView::Of(a), BatchView::Of(b), 640, 480, scale);
}

bool Covers(const std::vector<DamageRect>& rects, int x, int y) {
    for (const DamageRect& r : rects) {
        // Rectangles are half open: x1 and y1 are the first column and row outside.
        if (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1) {
            return true;
        }
    }
    return false;
}

// Every pixel of the area is in some rectangle.
bool CoversArea(const std::vector<DamageRect>& rects, const DamageRect& area) {
    // Only the low side is clamped to the picture. An area reaching past the right or bottom edge
    // is still asked for in full, and an empty area counts as covered.
    for (int y = std::max(area.y0, 0); y < area.y1; ++y) {
        for (int x = std::max(area.x0, 0); x < area.x1; ++x) {
            if (!Covers(rects, x, y)) {
                return false;
            }
        }
    }
    return true;
}

bool TouchesArea(const std::vector<DamageRect>& rects, const DamageRect& area) {
    for (const DamageRect& r : rects) {
        // The comparisons are strict, so rectangles that merely share an edge do not touch.
        if (r.x0 < area.x1 && area.x0 < r.x1 && r.y0 < area.y1 && area.y0 < r.y1) {
            return true;
        }
    }
    return false;
}

DamageRect CellArea(int column, int row) {
    // For column 4, row 9 this gives 125, 240 to 150, 265, the same grid that GameScene() lays
    // out.
    return {25 + column * 25, 15 + row * 25, 50 + column * 25, 40 + row * 25};
}

// Index of the cell in GameScene().
size_t Cell(int column, int row) {
    // The leading 1 steps over the background. Column 4, row 9 is 1 + 144 + 4 = 149.
    return 1 + size_t(row) * 16 + size_t(column);
}

// The before hook comes last so that a case can leave it out. Its default does nothing rather than
// being empty, because calling an empty std::function throws.
struct Case {
    const char* name;
    std::function<void(Scene&)> change;                 // of the next frame
    std::vector<DamageRect> covered;                    // must be redrawn
    std::vector<DamageRect> untouched;                  // must not be
    std::function<void(Scene&)> before = [](Scene&) {}; // of both frames
};

// Each spark sits 9 right of and 7 above the one before, so from 120, 230 the sixth starts at 165,
// 195.
Scene Sparks(float x, float y, int count) {
    Scene sparks;
    for (int i = 0; i < count; ++i) {
        sparks.push_back({x + i * 9.0f, y - i * 7.0f, 6.0f, 6.0f, kSpark, TRenderer::kBlendAdd});
    }
    return sparks;
}

DamageRect Area(const Quad& q) {
    // The near edge is cut down and the far edge rounded up, so a quad at a fractional,
    // non-negative position lies wholly inside its area.
    return {int(q.x), int(q.y), int(std::ceil(q.x + q.w)), int(std::ceil(q.y + q.h))};
}

} // namespace

TEST(FrameDamage, FindsWhatEachChangeTouchesAndNothingElse) {
    const Case cases[] = {
        {"nothing changed", [](Scene&) {}, {}, {{0, 0, 640, 480}}},
        {"the strips scroll",
         [](Scene& s) {
             // Cell(15, 17) is 288, the last cell, so the next two indices are the strips.
             s[Cell(15, 17) + 1].u += 0.01f;
             s[Cell(15, 17) + 2].u += 0.01f;
         },
         {{0, 0, 640, 12}, {0, 466, 640, 480}},
         {{0, 32, 640, 448}}},
        {"a cell removed, its sparks flying",
         [](Scene& s) {
             // Erasing moves every later draw one place forward. Comparing draws index by index
             // would then mark cell (12, 16), which has to stay untouched.
             s.erase(s.begin() + long(Cell(4, 9)));
             const Scene sparks = Sparks(120.0f, 230.0f, 6);
             s.insert(s.end(), sparks.begin(), sparks.end());
         },
         {CellArea(4, 9), Area(Sparks(120.0f, 230.0f, 6)[0]), Area(Sparks(120.0f, 230.0f, 6)[5])},
         {CellArea(12, 2), CellArea(12, 16)}},
        {"a cell's texture changes",
         [](Scene& s) { s[Cell(7, 3)].texture = kSpark; },
         {CellArea(7, 3)},
         {CellArea(12, 12)}},
        {"a cell's blend changes",
         [](Scene& s) { s[Cell(2, 14)].blend = TRenderer::kBlendAdd; },
         {CellArea(2, 14)},
         {CellArea(12, 2)}},
        {"a spark goes below the cell it lies on",
         [](Scene& s) {
             // Copied by value, since a reference to the last element would dangle after pop_back.
             const Quad spark = s.back();
             s.pop_back();
             // The spark lies inside cell (9, 9), which spans 250, 240 to 275, 265. Both frames
             // hold the same quads, and only the drawing order tells them apart.
             s.insert(s.begin() + long(Cell(9, 9)), spark);
         },
         {{255, 246, 261, 252}},
         {CellArea(2, 2)},
         [](Scene& s) {
             s.push_back({255.0f, 246.0f, 6.0f, 6.0f, kSpark, TRenderer::kBlendAdd});
         }},
        {"a line moves: its width beyond its ends is covered",
         [](Scene& s) {
             // With no height the line has empty bounds, yet a pixel beyond its ends and on both
             // sides of it must be redrawn.
             s.push_back({100.0f, 300.0f, 200.0f, 0.0f, 0, TRenderer::kBlendNormal, 0.0f, true});
         },
         {{99, 299, 301, 302}},
         {CellArea(14, 2)}},
        {"a spark appears: its pixels, not the tiles around it",
         [](Scene& s) {
             // The untouched areas begin three pixels right of the spark and two below it, which
             // leaves room for a small margin but not for rounding out to large blocks.
             s.push_back({255.0f, 246.0f, 6.0f, 6.0f, kSpark, TRenderer::kBlendAdd});
         },
         {{255, 246, 261, 252}},
         {{240, 240, 253, 244}, {264, 246, 272, 252}, {255, 254, 261, 256}}},
        {"a draw off the picture",
         [](Scene& s) {
             s.push_back({700.0f, 500.0f, 10.0f, 10.0f, kSpark});
         },
         {},
         {{0, 0, 640, 480}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene shown = GameScene();
        c.before(shown);
        // Copied after the before hook has run, so the change is the only difference between the
        // frames.
        Scene next = shown;
        c.change(next);
        FrameDamage damage;
        // True with no rectangles means there is nothing to redraw, as in the first and last
        // cases. False would mean drawing the whole frame.
        ASSERT_TRUE(Compute(damage, shown, next));
        for (const DamageRect& area : c.covered) {
            EXPECT_TRUE(CoversArea(damage.Rects(), area)) << area.x0 << "," << area.y0;
        }
        for (const DamageRect& area : c.untouched) {
            EXPECT_FALSE(TouchesArea(damage.Rects(), area)) << area.x0 << "," << area.y0;
        }
        EXPECT_LE(damage.Rects().size(), size_t(FrameDamage::kMaxRects));
    }
}

TEST(FrameDamage, DrawsWholeWhenTooMuchChangesOrAPositionIsNotANumber) {
    const struct {
        const char* name;
        std::function<void(Scene&)> change;
    } cases[] = {
        {"the whole board changes",
         [](Scene& s) {
             // 18 rows of 16 make 288 cells, at indices 1 to 288.
             for (int i = 0; i < 288; ++i) {
                 s[1 + size_t(i)].texture = kSpark;
             }
         }},
        {"sparks all over the picture",
         [](Scene& s) {
             for (int i = 0; i < 200; ++i) {
                 // The remainders scatter the sparks: number 20 lands at 120, 140. Together they
                 // cover at most 3200 of the 307200 pixels, so it is their spread and number that
                 // call for a whole redraw, not their area.
                 s.push_back({float(i * 37 % 620), float(i * 53 % 460), 4.0f, 4.0f, kSpark});
             }
         }},
        {"a position that is not a number", [](Scene& s) { s[Cell(3, 3)].x = std::nanf(""); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Scene shown = GameScene();
        Scene next = shown;
        c.change(next);
        FrameDamage damage;
        EXPECT_FALSE(Compute(damage, shown, next));
        // A refusal must not leave a partial list behind.
        EXPECT_TRUE(damage.Rects().empty());
    }
}

// The margin grows with the drawable's scale down: a half-size window needs two game pixels.
TEST(FrameDamage, MarginWidensTheRectangles) {
    Scene shown = GameScene();
    Scene next = shown;
    next[Cell(5, 5)].texture = kSpark;
    FrameDamage damage;
    ASSERT_TRUE(Compute(damage, shown, next, 20.0f));
    // The cell spans 150, 140 to 175, 165, so a last argument of 20 has to widen the damage to at
    // least 130, 120 to 195, 185.
    EXPECT_TRUE(CoversArea(damage.Rects(), {150 - 20, 140 - 20, 175 + 20, 165 + 20}));
}

// Over a back buffer a few presents old, what those presents changed is redrawn too; a whole present
// among them, or an age past what is remembered, draws the frame whole.
TEST(FrameDamage, AnOlderBackBufferRedrawsWhatChangedSince) {
    const Scene first = GameScene();
    Scene second = first;
    second[Cell(3, 4)].texture = kSpark;
    Scene third = second;
    third[Cell(12, 14)].texture = kSpark;
    const struct {
        const char* name;
        bool secondWhole; // the second frame was presented whole
        // Age 1 is a buffer holding the second scene and age 2 one holding the first. Age 3 would
        // need two remembered presents, and only one is made here.
        int age;
        const Scene* last;
        bool inParts;
        bool coversFirstChange;
    } cases[] = {
        {"the last frame", false, 1, &third, true, false},
        {"two presents ago", false, 2, &third, true, true},
        {"three ago, one present remembered in parts", false, 3, &third, false, false},
        {"two ago, past a whole present", true, 2, &third, false, false},
        {"an age of nothing known", false, 0, &third, false, false},
        {"older than remembered", false, FrameDamage::kMaxAge + 1, &third, false, false},
        {"nothing changed since the last", false, 2, &second, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameDamage damage;
        ASSERT_TRUE(Compute(damage, first, second));
        // Presented has to follow the Compute it belongs to: the damage from first to second is
        // what an age of 2 must add later.
        damage.Presented(c.secondWhole);
        DrawBatch a;
        DrawBatch b;
        Fill(a, second);
        Fill(b, *c.last);
        ASSERT_EQ(damage.Compute(BatchView::Of(a), BatchView::Of(b), 640, 480, 1.0f, c.age), c.inParts);
        if (!c.inParts) {
            EXPECT_TRUE(damage.Rects().empty());
            continue;
        }
        if (c.last == &second) {
            EXPECT_TRUE(damage.Rects().empty()); // the window shows it already: nothing is presented
            continue;
        }
        EXPECT_TRUE(CoversArea(damage.Rects(), CellArea(12, 14)));
        // Checked both ways: an age of 2 must redraw the earlier change, and an age of 1 must
        // leave it alone.
        EXPECT_EQ(TouchesArea(damage.Rects(), CellArea(3, 4)), c.coversFirstChange);
        // Cell (8, 9) lies between the two changed cells, so joining them into one bounding
        // rectangle would fail here.
        EXPECT_FALSE(TouchesArea(damage.Rects(), CellArea(8, 9)));
    }
}
