// The order a frame's runs are drawn in: a run joins an earlier run of the same state when nothing drawn
// between them comes near it, so that texts and pictures that alternate become few GL draws.
#pragma once

#include "pflib/sdl/draw_batch.h"

#include <cstdint>
#include <vector>

namespace sdlbackend {

// Runs drawn as one GL draw: Order()[first .. first + count) are their numbers in the batch, in the order
// they were drawn in it.
struct RunGroup {
    DrawState state;
    bool lines = false;
    uint32_t first = 0;
    uint32_t count = 0;
};

class RunMerger {
  public:
    // A run is looked for this many groups back at most, and a run of more indices stays where it is (and
    // nothing passes it): the search stays short, and a big run's extent is not measured.
    static constexpr size_t kLookBack = 8;
    static constexpr uint32_t kMostIndices = 4096;

    // Groups the runs, each drawn with states[i] (the state it is drawn with, which may differ from the
    // one it was gathered with). A run moves back over others only when its box, grown by margin on every
    // side, touches none of theirs: every pixel then meets the same draws in the same order. Straight runs
    // (no vertices at hand) stay where they are.
    void Plan(const std::vector<DrawRun>& runs, const DrawState* states, const TLitVert* vertices,
              const uint16_t* indices, float margin);

    const std::vector<RunGroup>& Groups() const { return mGroups; }
    const std::vector<uint32_t>& Order() const { return mOrder; }

  private:
    struct Gathering {
        PrimitiveBox box;
        bool boxed = false; // false: its extent is not known, nothing passes it
        uint32_t head = 0;
        uint32_t tail = 0;
    };
    std::vector<RunGroup> mGroups;
    std::vector<Gathering> mGathering;
    std::vector<uint32_t> mNext; // per run, the next run of its group
    std::vector<uint32_t> mOrder;
};

} // namespace sdlbackend
