// Turns a script into the engine's events one at a time, with frame events in the gaps.
#pragma once

#include "app/pflib.h"
#include "tools/replay/replay_script.h"

#include <cstdint>
#include <functional>

namespace replay {

class Feeder {
  public:
    // A display frame every 16 ms between two of the script's events, as the real backend paces them.
    static constexpr uint64_t kFramePeriodMs = 16;

    // dump is called for every "dump" step, at the moment the game shows that time. The script must
    // outlive the feeder.
    Feeder(const Script& script, std::function<void(const Step&)> dump);

    // The next event and the script time it is taken at; false when the script is spent.
    //
    // Frames come at 16 ms steps after each event, strictly before the next one: an event falls on the
    // script's own time and takes the place of a frame due then. Dumps only watch: one at MS is made
    // after every frame up to and including MS, and the events and frames are the same with or without
    // it. After the last event frames go on as far as the last dump.
    bool Next(TEvent& event, uint64_t& atMs);

    // The step the game had not reached when it ended on its own (null when the whole script ran).
    const Step* Unplayed() const;

  private:
    // The first step at or after the cursor that is an event, or null.
    const Step* NextEvent() const;
    TEvent Make(int32_t type, int32_t key = 0) const;

    const Script& script;
    std::function<void(const Step&)> dump;
    size_t cursor = 0;
    uint64_t nowMs = 0;
    // Every event carries the pointer's last position, as the real backend's do.
    int32_t pointerX = 0;
    int32_t pointerY = 0;
};

} // namespace replay
