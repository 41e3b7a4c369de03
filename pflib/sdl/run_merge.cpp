// Grouping a frame's runs into few GL draws without changing what any pixel meets, or in what order.
#include "pflib/sdl/run_merge.h"

#include <algorithm>

namespace sdlbackend {

namespace {

// Each run is measured, then offered to the latest groups, newest first: it joins the first with
// its state and line mode, or opens a new group when one in between blocks the way. Meanwhile a
// group's runs form a linked list through mNext, ended by kNone. A last pass flattens these lists
// into mOrder, where each group is one unbroken range.
constexpr uint32_t kNone = UINT32_MAX;

// The box of every vertex the run's indices name; for quads, their vertices in a row.
PrimitiveBox RunBox(const DrawRun& run, const TLitVert* vertices, const uint16_t* indices) {
    const uint16_t* from = indices + run.firstIndex;
    if (run.quads) {
        const TLitVert* v = vertices + from[0];
        PrimitiveBox box{v->pos.x, v->pos.y, v->pos.x, v->pos.y};
        // Six indices stand for four vertices, so 12 indices read v[0] to v[7]; v[0] already
        // seeded the box.
        for (uint32_t i = 1; i < run.indexCount / 6 * 4; ++i) {
            box.x0 = std::min(box.x0, v[i].pos.x);
            box.y0 = std::min(box.y0, v[i].pos.y);
            box.x1 = std::max(box.x1, v[i].pos.x);
            box.y1 = std::max(box.y1, v[i].pos.y);
        }
        return box;
    }
    return BoxOf(vertices, from, run.indexCount);
}

} // namespace

void RunMerger::Plan(const std::vector<DrawRun>& runs, const DrawState* states, const TLitVert* vertices,
                     const uint16_t* indices, float margin) {
    mGroups.clear();
    mGathering.clear();
    mNext.assign(runs.size(), kNone);
    for (uint32_t r = 0; r < runs.size(); ++r) {
        const DrawRun& run = runs[r];
        const bool boxed = !run.Apart() && run.indexCount > 0 && run.indexCount <= kMostIndices;
        PrimitiveBox box;
        if (boxed) {
            box = RunBox(run, vertices, indices);
            box = {box.x0 - margin, box.y0 - margin, box.x1 + margin, box.y1 + margin};
        }
        size_t target = mGroups.size();
        for (size_t back = 0; boxed && back < kLookBack && back < mGroups.size(); ++back) {
            const size_t g = mGroups.size() - 1 - back;
            // Tested before the overlap: a joining run is still drawn after the group's own runs,
            // so touching them is harmless.
            if (mGathering[g].boxed && mGroups[g].state == states[r] && mGroups[g].lines == run.lines) {
                target = g;
                break;
            }
            // The run would be drawn before this group: only where they share no pixel.
            if (!mGathering[g].boxed || mGathering[g].box.Touches(box.x0, box.y0, box.x1, box.y1)) {
                break;
            }
        }
        if (target == mGroups.size()) {
            mGroups.push_back({states[r], run.lines, 0, 1});
            mGathering.push_back({box, boxed, r, r});
            continue;
        }
        Gathering& into = mGathering[target];
        // The union also covers gaps between its runs, which can refuse a harmless move but never
        // allow a wrong one.
        into.box = {std::min(into.box.x0, box.x0), std::min(into.box.y0, box.y0),
                    std::max(into.box.x1, box.x1), std::max(into.box.y1, box.y1)};
        mNext[into.tail] = r;
        into.tail = r;
        ++mGroups[target].count;
    }
    mOrder.clear();
    for (size_t g = 0; g < mGroups.size(); ++g) {
        mGroups[g].first = uint32_t(mOrder.size());
        // Runs 0, 1, 2 with states A, B, A and no overlap give the order 0, 2, 1, with groups
        // starting at 0 and 2.
        for (uint32_t r = mGathering[g].head; r != kNone; r = mNext[r]) {
            mOrder.push_back(r);
        }
    }
}

} // namespace sdlbackend
