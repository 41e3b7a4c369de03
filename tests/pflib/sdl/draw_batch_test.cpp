// The frame's batch: fans and strips become indexed triangles and lines, equal states merge into one
// run, and nothing past the caller's vertices is ever read.
#include "pflib/sdl/draw_batch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using sdlbackend::DrawBatch;
using sdlbackend::DrawRun;
using sdlbackend::DrawState;
using Result = DrawBatch::AddResult;

namespace {

// Checks how DrawBatch gathers draw calls into streams of vertices, 16-bit indices and squares,
// with a list of runs that says how to draw them. SetState applies to the draws added after it,
// and each draw either lengthens the last run or begins a new one. An add answers kAdded,
// kRejected for a draw that cannot be taken, or kFull when the batch must be emptied first and the
// draw added again. The test vertices have their own number as x, so a copied vertex can be traced
// to its source.
std::vector<TLitVert> Vertices(uint32_t count) {
    std::vector<TLitVert> v(count);
    for (uint32_t i = 0; i < count; ++i) {
        v[i].pos = {float(i), float(i) * 2.0f, 0.0f};
    }
    return v;
}

TEST(DrawBatch, ConvertsEachDrawTypeToIndices) {
    const struct {
        const char* name;
        int type;
        uint32_t vertices;
        std::vector<uint16_t> indices; // empty: not indexed
        bool lines;
        std::vector<uint16_t> expected;
    } cases[] = {
        {"quad as a fan", TRenderer::kDrawTriangleFan, 4, {}, false, {0, 1, 2, 0, 2, 3}},
        {"pentagon fan", TRenderer::kDrawTriangleFan, 5, {}, false, {0, 1, 2, 0, 2, 3, 0, 3, 4}},
        {"line strip", TRenderer::kDrawLineStrip, 3, {}, true, {0, 1, 1, 2}},
        {"plain triangle list", TRenderer::kDrawTriangles, 6, {}, false, {0, 1, 2, 3, 4, 5}},
        {"partial triangle dropped", TRenderer::kDrawTriangles, 5, {}, false, {0, 1, 2}},
        {"indexed triangles", TRenderer::kDrawTriangles, 4, {0, 1, 2, 0, 2, 3}, false, {0, 1, 2, 0, 2, 3}},
        {"indexed fan", TRenderer::kDrawTriangleFan, 4, {3, 2, 1, 0}, false, {3, 2, 1, 3, 1, 0}},
        {"indexed strip", TRenderer::kDrawLineStrip, 3, {2, 0, 1}, true, {2, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        DrawBatch batch;
        const auto v = Vertices(c.vertices);
        // A null pointer with a count of 0 stands for a draw without indices, which takes its
        // vertices in order.
        const uint16_t* indices = c.indices.empty() ? nullptr : c.indices.data();
        ASSERT_EQ(batch.Add(c.type, v.data(), c.vertices, indices, uint32_t(c.indices.size())),
                  Result::kAdded)
            << c.name;
        // A fan of n vertices gives n - 2 triangles sharing the first one, and a strip gives n - 1
        // separate lines: 5 vertices become 9 indices, and 3 become 4. With an index list the same
        // pattern runs over the list, so the fan 3, 2, 1, 0 becomes 3, 2, 1 and 3, 1, 0.
        EXPECT_EQ(batch.Indices(), c.expected) << c.name;
        ASSERT_EQ(batch.Runs().size(), 1u) << c.name;
        EXPECT_EQ(batch.Runs()[0].lines, c.lines) << c.name;
        EXPECT_EQ(batch.Runs()[0].indexCount, c.expected.size()) << c.name;
    }
}

TEST(DrawBatch, RejectsDrawsWithNothingToDraw) {
    const auto v = Vertices(4);
    // Four vertices have the indices 0 to 3, so 4 is the first one out of range.
    const uint16_t outOfRange[3] = {0, 1, 4};
    const struct {
        const char* name;
        int type;
        const TLitVert* vertices;
        uint32_t count;
        const uint16_t* indices;
        uint32_t indexCount;
    } cases[] = {
        {"unknown draw type", 5, v.data(), 4, nullptr, 0},
        {"fan of two", TRenderer::kDrawTriangleFan, v.data(), 2, nullptr, 0},
        {"strip of one", TRenderer::kDrawLineStrip, v.data(), 1, nullptr, 0},
        {"two vertices as triangles", TRenderer::kDrawTriangles, v.data(), 2, nullptr, 0},
        {"no vertices", TRenderer::kDrawTriangleFan, nullptr, 4, nullptr, 0},
        {"index past the vertices", TRenderer::kDrawTriangles, v.data(), 4, outOfRange, 3},
        {"no indices counted", TRenderer::kDrawTriangles, v.data(), 4, outOfRange, 0},
    };
    for (const auto& c : cases) {
        DrawBatch batch;
        // In the last case the index pointer is set but the count is 0: that is refused, not drawn
        // as if there were no indices.
        EXPECT_EQ(batch.Add(c.type, c.vertices, c.count, c.indices, c.indexCount), Result::kRejected)
            << c.name;
        // This matters most for the list 0, 1, 4, where two good indices come before the bad one:
        // no part of the draw may stay behind.
        EXPECT_TRUE(batch.Empty()) << c.name;
        EXPECT_TRUE(batch.Vertices().empty()) << c.name;
    }
}

TEST(DrawBatch, MergesConsecutiveDrawsOfEqualState) {
    DrawBatch batch;
    const auto quad = Vertices(4);
    // Both states use texture 7 and the same map modes, so the blend mode alone has to keep them
    // apart.
    const DrawState cells{7, TRenderer::kBlendNormal, TRenderer::kMapClamp, TRenderer::kMapClamp};
    const DrawState glow{7, TRenderer::kBlendAdd, TRenderer::kMapClamp, TRenderer::kMapClamp};
    batch.SetState(cells);
    for (int i = 0; i < 288; ++i) {
        batch.Add(TRenderer::kDrawTriangleFan, quad.data(), 4, nullptr, 0);
    }
    batch.SetState(glow);
    batch.Add(TRenderer::kDrawTriangleFan, quad.data(), 4, nullptr, 0);
    batch.Add(TRenderer::kDrawLineStrip, quad.data(), 4, nullptr, 0); // lines never join triangles
    // Going back to the first state begins a fourth run. A draw can join the last run only, as
    // moving it into an earlier one would change the order of drawing.
    batch.SetState(cells);
    batch.Add(TRenderer::kDrawTriangleFan, quad.data(), 4, nullptr, 0);

    ASSERT_EQ(batch.Runs().size(), 4u);
    EXPECT_EQ(batch.Runs()[0].indexCount, 288u * 6);
    EXPECT_EQ(batch.Runs()[1].state, glow);
    EXPECT_FALSE(batch.Runs()[1].lines);
    EXPECT_TRUE(batch.Runs()[2].lines);
    EXPECT_EQ(batch.Runs()[3].state, cells);
    // Before this run lie 288 quads of 6 indices, the glow quad's 6 and the strip's three lines of
    // 2: 1728 + 6 + 6 = 1740.
    EXPECT_EQ(batch.Runs()[3].firstIndex, 288u * 6 + 6 + 6);
    // The later quads index their own vertices, not the first quad's.
    EXPECT_EQ(batch.Indices()[6], 4);
    // The 288 quads and the three later draws bring four vertices each, the strip included.
    EXPECT_EQ(batch.Vertices().size(), 291u * 4);
}

TEST(DrawBatch, EachStateFieldSplitsARun) {
    const DrawState base{1, TRenderer::kBlendNormal, TRenderer::kMapClamp, TRenderer::kMapClamp};
    // Each copy differs from base in one field, so a field missing from the comparison of states
    // would fail in its own round.
    DrawState changed[4] = {base, base, base, base};
    changed[0].texture = 2;
    changed[1].blend = TRenderer::kBlendMultiply;
    changed[2].mapU = TRenderer::kMapRepeat;
    changed[3].mapV = TRenderer::kMapRepeat;
    const auto quad = Vertices(4);
    for (const DrawState& other : changed) {
        DrawBatch batch;
        batch.SetState(base);
        batch.Add(TRenderer::kDrawTriangleFan, quad.data(), 4, nullptr, 0);
        batch.SetState(other);
        batch.Add(TRenderer::kDrawTriangleFan, quad.data(), 4, nullptr, 0);
        EXPECT_EQ(batch.Runs().size(), 2u);
    }
}

TEST(DrawBatch, IndexedDrawCopiesOnlyTheVerticesItUses) {
    DrawBatch batch;
    const auto v = Vertices(1000); // a caller's buffer with room to spare
    const uint16_t indices[6] = {500, 501, 502, 500, 502, 503};
    ASSERT_EQ(batch.Add(TRenderer::kDrawTriangles, v.data(), 1000, indices, 6), Result::kAdded);
    // Storing the whole buffer for each such quad would use up the room of a batch, 65536
    // vertices, after 65 draws.
    ASSERT_EQ(batch.Vertices().size(), 4u);
    EXPECT_EQ(batch.Vertices()[0].pos.x, 500.0f);
    // The stored indices count from the copied vertices, not from the caller's buffer: 500 becomes
    // 0 and 503 becomes 3.
    EXPECT_EQ(batch.Indices(), (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
}

TEST(DrawBatch, AFullBatchAsksForAFlushAndThenTakesTheDraw) {
    DrawBatch batch;
    const auto big = Vertices(40000);
    // 39999 is a multiple of 3, so no vertex is dropped. Two such draws need 79998 vertices, more
    // than 16-bit indices can reach.
    ASSERT_EQ(batch.Add(TRenderer::kDrawTriangles, big.data(), 39999, nullptr, 0), Result::kAdded);
    EXPECT_EQ(batch.Add(TRenderer::kDrawTriangles, big.data(), 39999, nullptr, 0), Result::kFull);
    batch.Clear();
    EXPECT_EQ(batch.Add(TRenderer::kDrawTriangles, big.data(), 39999, nullptr, 0), Result::kAdded);
    // The last index of a batch filled to the brim still fits 16 bits.
    DrawBatch brim;
    const auto most = Vertices(DrawBatch::kMaxVertices);
    ASSERT_EQ(brim.Add(TRenderer::kDrawLineStrip, most.data(), DrawBatch::kMaxVertices, nullptr, 0),
              Result::kAdded);
    // kMaxVertices is 65536, so the vertices are numbered 0 to 65535.
    EXPECT_EQ(brim.Indices().back(), 65535);
    EXPECT_EQ(brim.Add(TRenderer::kDrawLineStrip, most.data(), 2, nullptr, 0), Result::kFull);
    const auto tooMany = Vertices(DrawBatch::kMaxVertices + 1);
    // One vertex more than an empty batch can hold is kRejected, not kFull, although the batch is
    // full at this point. Flushing would not help, and a caller that flushes and tries again on
    // kFull would get nowhere.
    EXPECT_EQ(brim.Add(TRenderer::kDrawLineStrip, tooMany.data(), DrawBatch::kMaxVertices + 1, nullptr, 0),
              Result::kRejected);
}

// Quads handed over as quads make exactly what the same quads make as an indexed list with the quad
// pattern, after other draws, merged into their run, and with a trailing part of a quad left out.
TEST(DrawBatch, QuadsEqualTheirIndexedTriangleList) {
    const auto v = Vertices(14);
    // Quad k takes the vertices 4k to 4k + 3 as two triangles: for k = 2 these are 8, 9, 10 and 8,
    // 10, 11.
    const uint16_t pattern[18] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 8, 9, 10, 8, 10, 11};
    const struct {
        const char* name;
        uint32_t before; // vertices of a fan drawn first with the same state
        uint32_t vertices;
        uint32_t quads;
    } cases[] = {
        {"one quad", 0, 4, 1},
        {"three quads after a fan", 5, 12, 3},
        {"a trailing part of a quad", 0, 14, 3},
    };
    for (const auto& c : cases) {
        DrawBatch quads;
        DrawBatch listed;
        // Both batches get the same fan first, so the quads' indices have to be shifted alike:
        // after its five vertices the first quad begins at 5.
        if (c.before != 0) {
            quads.Add(TRenderer::kDrawTriangleFan, v.data(), c.before, nullptr, 0);
            listed.Add(TRenderer::kDrawTriangleFan, v.data(), c.before, nullptr, 0);
        }
        ASSERT_EQ(quads.AddQuads(v.data(), c.vertices), Result::kAdded) << c.name;
        ASSERT_EQ(listed.Add(TRenderer::kDrawTriangles, v.data(), c.vertices, pattern, c.quads * 6),
                  Result::kAdded)
            << c.name;
        EXPECT_EQ(quads.Indices(), listed.Indices()) << c.name;
        // Of 14 vertices three quads use 12. The indexed draw copies only what it uses, so equal
        // sizes show that AddQuads leaves out the last two as well.
        ASSERT_EQ(quads.Vertices().size(), listed.Vertices().size()) << c.name;
        for (size_t i = 0; i < quads.Vertices().size(); ++i) {
            EXPECT_EQ(quads.Vertices()[i].pos.x, listed.Vertices()[i].pos.x) << c.name << " vertex " << i;
        }
        // Even after the fan there is one run, since the state is the same and both are triangles.
        ASSERT_EQ(quads.Runs().size(), 1u) << c.name;
        EXPECT_EQ(quads.Runs()[0].indexCount, listed.Runs()[0].indexCount) << c.name;
    }
    DrawBatch batch;
    EXPECT_EQ(batch.AddQuads(v.data(), 3), Result::kRejected);
    EXPECT_EQ(batch.AddQuads(nullptr, 4), Result::kRejected);
    const auto most = Vertices(DrawBatch::kMaxVertices);
    // 65536 is a multiple of 4, so 16384 quads fill the batch exactly and the next one finds it
    // full.
    ASSERT_EQ(batch.AddQuads(most.data(), DrawBatch::kMaxVertices), Result::kAdded);
    EXPECT_EQ(batch.Indices().back(), 65535);
    EXPECT_EQ(batch.AddQuads(v.data(), 4), Result::kFull);
}

// A run of quads draws from the fixed quad indices (0, 1, 2, 0, 2, 3 from each multiple of 4): it must
// start on a multiple of 4 vertices, and a run that other draws join is drawn from its own indices.
TEST(DrawBatch, RunsOfQuadsStartOnAMultipleOfFour) {
    const auto v = Vertices(8);
    const DrawState other{9, TRenderer::kBlendNormal, TRenderer::kMapClamp, TRenderer::kMapClamp};
    const struct {
        const char* name;
        int beforeType; // drawn first, with another state unless sameState
        uint32_t beforeVertices;
        bool sameState;
        uint32_t fanAfter; // vertices of a fan of the quads' state drawn after them
        uint16_t firstQuadVertex;
        bool quads;
    } cases[] = {
        {"alone", -1, 0, false, false, 0, true},
        {"after three vertices of another state", TRenderer::kDrawTriangles, 3, false, false, 4, true},
        {"after a line of two", TRenderer::kDrawLineStrip, 2, false, false, 4, true},
        {"joining a fan of the same state", TRenderer::kDrawTriangleFan, 5, true, false, 5, false},
        {"joined by a fan", -1, 0, false, 5, 0, false},
        {"joined by a fan of four, which is a quad", -1, 0, false, 4, 0, true},
    };
    for (const auto& c : cases) {
        DrawBatch batch;
        if (c.beforeType >= 0) {
            // The quads below use DrawState(), so an earlier draw can share their run only if it
            // has that state too.
            batch.SetState(c.sameState ? DrawState() : other);
            batch.Add(c.beforeType, v.data(), c.beforeVertices, nullptr, 0);
        }
        batch.SetState(DrawState());
        ASSERT_EQ(batch.AddQuads(v.data(), 8), Result::kAdded) << c.name;
        if (c.fanAfter != 0) {
            batch.Add(TRenderer::kDrawTriangleFan, v.data(), c.fanAfter, nullptr, 0);
        }
        const auto& run = batch.Runs().back();
        // Counted back from the end, since the quads' 8 vertices and the later fan's come last.
        // After three vertices of another state the stream holds 12, and 12 - 8 = 4 shows one
        // vertex of padding. After the fan of the same state it holds 13, and 13 - 8 = 5 shows
        // none, as the quads join that run where it ends.
        const size_t firstQuad = batch.Vertices().size() - 8 - c.fanAfter;
        // A fan of four added at vertex 8 has the indices 8, 9, 10, 8, 10, 11, which is the fixed
        // pattern, so the run still counts as quads. A fan of five adds 9 indices and breaks it.
        EXPECT_EQ(run.quads, c.quads) << c.name;
        EXPECT_EQ(firstQuad, c.firstQuadVertex) << c.name;
        // The sixth quad vertex has x = 5, which shows that the copy begins at firstQuad and not
        // in the padding.
        EXPECT_EQ(batch.Vertices()[firstQuad + 5].pos.x, 5.0f) << c.name;
        // When the quads joined an earlier fan, the run's first index belongs to that fan, so the
        // check is kept to runs of quads.
        if (c.quads) {
            EXPECT_EQ(batch.Indices()[run.firstIndex], firstQuad) << c.name;
        }
    }
}

} // namespace

// A run sent straight to a buffer of its own holds nothing in the streams: a draw of equal state before
// or after it must not merge with it, or its quads would be drawn from the wrong vertices.
TEST(DrawBatch, AStraightRunStandsAlone) {
    const auto v = Vertices(8);
    const struct {
        const char* name;
        bool quadsBefore;
        int typeAfter; // -1: quads after, -2: nothing after
    } cases[] = {
        {"alone", false, -2},
        {"after quads of the same state", true, -2},
        {"followed by quads of the same state", false, -1},
        {"followed by a fan of the same state", false, TRenderer::kDrawTriangleFan},
        {"followed by triangles of the same state", false, TRenderer::kDrawTriangles},
    };
    for (const auto& c : cases) {
        DrawBatch batch;
        if (c.quadsBefore) {
            batch.AddQuads(v.data(), 8);
        }
        const size_t vertices = batch.Vertices().size();
        const size_t indices = batch.Indices().size();
        // The arguments are the buffer's number and its count of quads: the run below must show
        // straight 7 and 1000 * 6 = 6000 indices, while both streams keep their size.
        batch.AddStraight(7, 1000);
        EXPECT_TRUE(batch.HasStraight()) << c.name;
        EXPECT_EQ(batch.Vertices().size(), vertices) << c.name;
        EXPECT_EQ(batch.Indices().size(), indices) << c.name;
        if (c.typeAfter == -1) {
            batch.AddQuads(v.data(), 8);
        } else if (c.typeAfter >= 0) {
            // Six vertices suit both types used here: a fan of four triangles, or a list of two.
            batch.Add(c.typeAfter, v.data(), 6, nullptr, 0);
        }
        const size_t straightRun = c.quadsBefore ? 1 : 0;
        // The straight run has index 1 if quads came first, else 0. With quads before and nothing
        // after, 1 + 1 + 0 gives two runs, so neither neighbour was merged into it.
        ASSERT_EQ(batch.Runs().size(), straightRun + 1 + (c.typeAfter == -2 ? 0 : 1)) << c.name;
        const DrawRun& run = batch.Runs()[straightRun];
        EXPECT_EQ(run.straight, 7u) << c.name;
        EXPECT_TRUE(run.quads) << c.name;
        EXPECT_EQ(run.indexCount, 6000u) << c.name;
        for (size_t r = 0; r < batch.Runs().size(); ++r) {
            // Ordinary runs have straight 0, so a nonzero value marks the one run that draws from
            // its own buffer.
            EXPECT_EQ(batch.Runs()[r].straight != 0, r == straightRun) << c.name << ", run " << r;
        }
        std::vector<TLitVert> shownVertices;
        std::vector<uint16_t> shownIndices;
        std::vector<DrawRun> shownRuns;
        // Handing the streams over must end the straight state as well, though Clear is not
        // called.
        batch.MoveInto(shownVertices, shownIndices, shownRuns);
        EXPECT_FALSE(batch.HasStraight()) << c.name;
    }
}

TEST(DrawBatch, SquaresJoinOnlySquaresOfTheirState) {
    const auto v = Vertices(8);
    std::vector<TTurnedSquare> squares(5);
    // Numbered through x, so that the order of the stored squares can be checked across both adds.
    for (size_t i = 0; i < squares.size(); ++i) {
        squares[i].x = float(i);
    }
    DrawState other;
    other.blend = TRenderer::kBlendAdd;
    const struct {
        const char* name;
        int after;            // 0: squares of the same state, 1: of another state, 2: quads, 3: triangles
        size_t runs;          // then
        uint32_t firstSquare; // of the last run, when it holds squares
    } cases[] = {
        {"squares of the same state join", 0, 1, 0},
        {"squares of another state begin a run", 1, 2, 3},
        {"quads never join squares", 2, 2, 0},
        {"triangles never join squares", 3, 2, 0},
    };
    for (const auto& c : cases) {
        DrawBatch batch;
        ASSERT_EQ(batch.AddSquares(squares.data(), 3), Result::kAdded) << c.name;
        // Squares count as straight too: they are kept in a list of their own and put nothing into
        // the vertex stream.
        EXPECT_TRUE(batch.HasStraight()) << c.name;
        EXPECT_TRUE(batch.Vertices().empty()) << c.name;
        if (c.after == 0 || c.after == 1) {
            if (c.after == 1) {
                batch.SetState(other);
            }
            // Continues at element 3, so the list holds the squares 0 to 4 in order, whether they
            // form one run or two.
            ASSERT_EQ(batch.AddSquares(squares.data() + 3, 2), Result::kAdded) << c.name;
        } else if (c.after == 2) {
            batch.AddQuads(v.data(), 8);
        } else {
            batch.Add(TRenderer::kDrawTriangles, v.data(), 6, nullptr, 0);
        }
        ASSERT_EQ(batch.Runs().size(), c.runs) << c.name;
        const DrawRun& last = batch.Runs().back();
        if (c.after <= 1) {
            EXPECT_EQ(last.firstSquare, c.firstSquare) << c.name;
            // A joined run starts at square 0 and has 5 squares, so 30 indices; a second run
            // starts at 3 and has 2, so 12.
            EXPECT_EQ(last.squares, 5u - c.firstSquare) << c.name;
            EXPECT_EQ(last.indexCount, last.squares * 6) << c.name;
            ASSERT_EQ(batch.Squares().size(), 5u) << c.name;
            for (size_t i = 0; i < 5; ++i) {
                EXPECT_EQ(batch.Squares()[i].x, float(i)) << c.name << ", square " << i;
            }
        } else {
            EXPECT_EQ(last.squares, 0u) << c.name;
            EXPECT_EQ(batch.Runs().front().squares, 3u) << c.name;
        }
        // The square list is separate from the vertices and indices, so it has to be emptied too,
        // or old squares would be counted into the next run.
        batch.Clear();
        EXPECT_TRUE(batch.Squares().empty()) << c.name;
        EXPECT_FALSE(batch.HasStraight()) << c.name;
    }
    DrawBatch batch;
    EXPECT_EQ(batch.AddSquares(squares.data(), 0), Result::kRejected);
    EXPECT_EQ(batch.AddSquares(nullptr, 3), Result::kRejected);
}

TEST(DrawBatch, SquareQuadsAreTheQuadsOfTheSquares) {
    // More squares than are placed at a time, some turned, after a draw that leaves the stream unaligned.
    std::vector<TTurnedSquare> squares(150);
    for (size_t i = 0; i < squares.size(); ++i) {
        // The third number repeats after 7 squares and the fourth after 5, so their pairs repeat
        // only after 35. The fourth runs from -2 to 2 and is 0 for one square in five.
        squares[i] = {float(i), 2.0f * float(i), 3.0f + float(i % 7), float(i % 5) - 2.0f,
                      TColor32(uint8_t(i), 1, 2, 3)};
    }
    // These quads are the reference: TurnedSquareQuad writes four vertices for a square, and
    // AddQuads copies them. AddSquareQuads has to reach the same result from the squares
    // themselves.
    std::vector<TLitVert> quads(squares.size() * 4);
    for (size_t i = 0; i < squares.size(); ++i) {
        TurnedSquareQuad(squares[i], &quads[i * 4]);
    }
    const auto fan = Vertices(5);
    const struct {
        const char* name;
        bool fanBefore;
        bool quadsBefore; // of the same state: the squares join them
    } cases[] = {{"alone", false, false}, {"after a fan", true, false}, {"after quads", false, true}};
    for (const auto& c : cases) {
        DrawBatch placed;
        DrawBatch copied;
        // Equal earlier draws leave both batches in the same condition: 5 vertices after the fan,
        // which is not a multiple of 4, or 8 after the two quads.
        for (DrawBatch* batch : {&placed, &copied}) {
            if (c.fanBefore) {
                batch->Add(TRenderer::kDrawTriangleFan, fan.data(), 5, nullptr, 0);
            }
            if (c.quadsBefore) {
                batch->AddQuads(quads.data(), 8);
            }
        }
        ASSERT_EQ(placed.AddSquareQuads(squares.data(), uint32_t(squares.size())), Result::kAdded) << c.name;
        ASSERT_EQ(copied.AddQuads(quads.data(), uint32_t(quads.size())), Result::kAdded) << c.name;
        ASSERT_EQ(placed.Vertices().size(), copied.Vertices().size()) << c.name;
        // Comparing bytes asks for equal floats down to the last bit, so a placing step that
        // rounds differently fails here. The sizes are asserted first because memcmp reads the
        // same length from both.
        EXPECT_EQ(std::memcmp(placed.Vertices().data(), copied.Vertices().data(),
                              placed.Vertices().size() * sizeof(TLitVert)),
                  0)
            << c.name;
        EXPECT_EQ(placed.Indices(), copied.Indices()) << c.name;
        ASSERT_EQ(placed.Runs().size(), copied.Runs().size()) << c.name;
        EXPECT_EQ(placed.Runs().back().indexCount, copied.Runs().back().indexCount) << c.name;
    }
}
