// The frame's runs grouped into few draws: a run joins an earlier one of its state only over runs it stays
// apart from, so every pixel meets the same draws in the same order.
#include "pflib/sdl/run_merge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using sdlbackend::DrawBatch;
using sdlbackend::DrawRun;
using sdlbackend::DrawState;
using sdlbackend::RunMerger;

namespace {

// One draw of a scene: a rectangle of game pixels (as a quad, or its top edge as a line), or a straight
// run drawn from a buffer of its own.
struct Piece {
    float x0, y0, x1, y1;
    uint32_t texture = 1;
    int blend = TRenderer::kBlendNormal;
    bool line = false;
    bool straight = false;
    uint32_t quads = 1; // the rectangle drawn this many times over
};

constexpr float kMargin = 2.0f;

DrawBatch Scene(const std::vector<Piece>& pieces) {
    DrawBatch batch;
    for (const Piece& p : pieces) {
        batch.SetState({p.texture, p.blend});
        if (p.straight) {
            batch.AddStraight(7, 1000);
            continue;
        }
        if (p.line) {
            TLitVert ends[2] = {};
            ends[0].pos = {p.x0, p.y0, 0.0f};
            ends[1].pos = {p.x1, p.y0, 0.0f};
            batch.Add(TRenderer::kDrawLineStrip, ends, 2, nullptr, 0);
            continue;
        }
        std::vector<TLitVert> quad(4 * p.quads);
        for (uint32_t q = 0; q < p.quads; ++q) {
            quad[4 * q + 0].pos = {p.x0, p.y0, 0.0f};
            quad[4 * q + 1].pos = {p.x1, p.y0, 0.0f};
            quad[4 * q + 2].pos = {p.x1, p.y1, 0.0f};
            quad[4 * q + 3].pos = {p.x0, p.y1, 0.0f};
        }
        batch.AddQuads(quad.data(), uint32_t(quad.size()));
    }
    return batch;
}

std::vector<DrawState> States(const DrawBatch& batch) {
    std::vector<DrawState> states;
    for (const DrawRun& run : batch.Runs()) {
        states.push_back(run.state);
    }
    return states;
}

// The groups as "0 2 | 1": each group's runs in the order drawn.
std::string Grouping(const std::vector<Piece>& pieces) {
    const DrawBatch batch = Scene(pieces);
    const std::vector<DrawState> states = States(batch);
    RunMerger merger;
    merger.Plan(batch.Runs(), states.data(), batch.Vertices().data(), batch.Indices().data(), kMargin);
    std::string out;
    for (const auto& group : merger.Groups()) {
        out += out.empty() ? "" : " | ";
        for (uint32_t k = 0; k < group.count; ++k) {
            out += (k ? " " : "") + std::to_string(merger.Order()[group.first + k]);
        }
    }
    return out;
}

TEST(RunMerge, ARunJoinsAnEarlierOneOfItsStateOnlyOverRunsItStaysApartFrom) {
    const Piece far{200, 0, 210, 10};
    const struct {
        const char* name;
        std::vector<Piece> pieces;
        const char* groups;
    } cases[] = {
        {"texts beside pictures: the texts join", {{0, 0, 10, 10}, {100, 0, 110, 10, 2}, far}, "0 2 | 1"},
        {"each joins the nearest of its state",
         {{0, 0, 10, 10}, {100, 0, 110, 10, 2}, far, {300, 0, 310, 10, 2}},
         "0 2 | 1 3"},
        {"a text over the picture before it stays after it",
         {{0, 0, 10, 10}, {100, 0, 110, 10, 2}, {105, 5, 120, 20}},
         "0 | 1 | 2"},
        {"an edge shared with it", {{0, 0, 10, 10}, {100, 0, 110, 10, 2}, {110, 0, 120, 10}}, "0 | 1 | 2"},
        {"nearer than the margin", {{0, 0, 10, 10}, {100, 0, 110, 10, 2}, {111.5f, 0, 120, 10}}, "0 | 1 | 2"},
        {"just past the margin", {{0, 0, 10, 10}, {100, 0, 110, 10, 2}, {114.5f, 0, 120, 10}}, "0 2 | 1"},
        {"it may touch its own group", {{0, 0, 10, 10}, {100, 0, 110, 10, 2}, {5, 5, 20, 20}}, "0 2 | 1"},
        {"another blend",
         {{0, 0, 10, 10}, {100, 0, 110, 10, 2}, {200, 0, 210, 10, 1, TRenderer::kBlendAdd}},
         "0 | 1 | 2"},
        {"a line never joins triangles",
         {{0, 0, 10, 10, 1, 0, true}, {100, 0, 110, 10, 2}, far},
         "0 | 1 | 2"},
        {"lines join lines",
         {{0, 0, 10, 10, 1, 0, true}, {100, 0, 110, 10, 2}, {200, 0, 210, 10, 1, 0, true}},
         "0 2 | 1"},
        {"nothing passes a straight run",
         {{0, 0, 10, 10}, {100, 0, 110, 10, 2, 0, false, true}, far},
         "0 | 1 | 2"},
        {"a straight run joins nothing",
         {{0, 0, 10, 10, 2, 0, false, true}, {100, 0, 110, 10}, {0, 0, 10, 10, 2, 0, false, true}},
         "0 | 1 | 2"},
        {"nothing passes a big run",
         {{0, 0, 10, 10}, {100, 0, 110, 10, 2, 0, false, false, RunMerger::kMostIndices / 6 + 1}, far},
         "0 | 1 | 2"},
        {"a big run joins nothing",
         {{0, 0, 10, 10},
          {100, 0, 110, 10, 2},
          {200, 0, 210, 10, 1, 0, false, false, RunMerger::kMostIndices / 6 + 1}},
         "0 | 1 | 2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Grouping(c.pieces), c.groups) << c.name;
    }
}

TEST(RunMerge, ARunLooksOnlySoFarBack) {
    std::vector<Piece> pieces;
    for (uint32_t i = 0; i <= RunMerger::kLookBack; ++i) {
        pieces.push_back({float(20 * i), 0, float(20 * i + 10), 10, i + 1});
    }
    pieces.push_back({500, 0, 510, 10, 2}); // the second group, kLookBack back
    pieces.push_back({600, 0, 610, 10, 1}); // the first, one further
    const std::string groups = Grouping(pieces);
    EXPECT_NE(groups.find("1 9 |"), std::string::npos) << groups;
    EXPECT_EQ(groups.substr(groups.size() - 2), "10") << groups;
}

// Random scenes of overlapping pictures in few states: whatever is grouped, two runs that come near each
// other are drawn in the order they were gathered, every run is drawn once, and a group holds one state.
TEST(RunMerge, RunsThatComeNearEachOtherKeepTheirOrder) {
    std::mt19937 random(28);
    std::uniform_real_distribution<float> at(0.0f, 90.0f);
    std::uniform_real_distribution<float> size(1.0f, 20.0f);
    std::uniform_int_distribution<uint32_t> texture(1, 3);
    std::uniform_int_distribution<int> kind(0, 9);
    size_t merged = 0;
    for (int scene = 0; scene < 300; ++scene) {
        std::vector<Piece> pieces;
        for (int i = 0; i < 14; ++i) {
            const float x = at(random);
            const float y = at(random);
            const int k = kind(random);
            Piece p{x,
                    y,
                    x + size(random),
                    y + size(random),
                    texture(random),
                    k == 0 ? TRenderer::kBlendAdd : TRenderer::kBlendNormal,
                    k == 1,
                    k == 2};
            // Two pieces in a row of one state are one run as they are gathered: this one takes another.
            if (!pieces.empty() && !pieces.back().straight && !p.straight && pieces.back().line == p.line &&
                pieces.back().texture == p.texture && pieces.back().blend == p.blend) {
                p.texture = p.texture % 3 + 1;
            }
            pieces.push_back(p);
        }
        const DrawBatch batch = Scene(pieces);
        const auto& runs = batch.Runs();
        const std::vector<DrawState> states = States(batch);
        RunMerger merger;
        merger.Plan(runs, states.data(), batch.Vertices().data(), batch.Indices().data(), kMargin);
        const auto& order = merger.Order();
        ASSERT_EQ(order.size(), runs.size());
        std::vector<size_t> place(runs.size(), runs.size());
        for (size_t i = 0; i < order.size(); ++i) {
            ASSERT_LT(order[i], runs.size());
            ASSERT_EQ(place[order[i]], runs.size()) << "run " << order[i] << " drawn twice";
            place[order[i]] = i;
        }
        for (const auto& group : merger.Groups()) {
            for (uint32_t k = 0; k < group.count; ++k) {
                const DrawRun& run = runs[order[group.first + k]];
                EXPECT_TRUE(run.state == group.state && run.lines == group.lines);
            }
        }
        // Straight runs have no box: they come near everything.
        auto box = [&](size_t r) {
            const Piece& p = pieces[r];
            const float bottom = p.line ? p.y0 : p.y1; // a line is the rectangle's top edge
            return sdlbackend::PrimitiveBox{p.x0 - kMargin, p.y0 - kMargin, p.x1 + kMargin, bottom + kMargin};
        };
        ASSERT_EQ(runs.size(), pieces.size()); // no two pieces in a row joined as they were gathered
        for (size_t a = 0; a < runs.size(); ++a) {
            for (size_t b = a + 1; b < runs.size(); ++b) {
                const auto ba = box(a);
                const auto bb = box(b);
                const bool near =
                    pieces[a].straight || pieces[b].straight || ba.Touches(bb.x0, bb.y0, bb.x1, bb.y1);
                if (near) {
                    EXPECT_LT(place[a], place[b]) << "scene " << scene << ": runs " << a << " and " << b;
                }
            }
        }
        merged += runs.size() - merger.Groups().size();
    }
    EXPECT_GT(merged, 300u); // the scenes do group: the check above saw runs move
}

} // namespace
