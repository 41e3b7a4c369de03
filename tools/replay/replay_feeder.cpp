// Feeding a script to the game: its events at their times, frames between them, dumps in passing.
#include "tools/replay/replay_feeder.h"

#include <utility>

namespace replay {

// Turns a script into a stream of timed events, one for each call of Next, until it returns false.
// The cursor marks the first step not yet played, and nowMs the time of the last event handed out.
// Frames are made up to fill the gaps, and dump steps are passed to the callback on the way
// without becoming events.
Feeder::Feeder(const Script& script, std::function<void(const Step&)> dump)
    : script(script), dump(std::move(dump)), nowMs(script.startMs) {}

const Step* Feeder::NextEvent() const {
    // Looks ahead past dumps without moving the cursor, which Next needs to time its frames.
    for (size_t i = cursor; i < script.steps.size(); ++i) {
        if (script.steps[i].kind != Step::kDump) {
            return &script.steps[i];
        }
    }
    return nullptr;
}

const Step* Feeder::Unplayed() const {
    return cursor < script.steps.size() ? &script.steps[cursor] : nullptr;
}

TEvent Feeder::Make(int32_t type, int32_t key) const {
    TEvent event;
    event.type = type;
    event.key = key;
    event.x = pointerX;
    event.y = pointerY;
    return event;
}

bool Feeder::Next(TEvent& event, uint64_t& atMs) {
    const Step* next = NextEvent();
    // Counted from the last event of any sort: with a period of 10, an event at 105 puts the next
    // frame at 115.
    const uint64_t frameMs = nowMs + kFramePeriodMs;
    // A frame is due before the next event; without one, frames only serve the dumps still to come.
    const bool frameBeforeEvent = next && frameMs < next->ms;

    while (cursor < script.steps.size() && script.steps[cursor].kind == Step::kDump) {
        const Step& step = script.steps[cursor];
        // A dump waits for the frames due up to its own time. With a period of 10, now at 100, a
        // dump at 110 and an event at 130, the frame at 110 goes out first, and the next call
        // dumps.
        if (frameMs <= step.ms && (frameBeforeEvent || !next)) {
            event = Make(TEvent::kFrame);
            atMs = nowMs = frameMs;
            return true;
        }
        if (dump) {
            dump(step);
        }
        ++cursor;
    }
    if (!next) {
        return false;
    }
    if (frameBeforeEvent) {
        event = Make(TEvent::kFrame);
        atMs = nowMs = frameMs;
        return true;
    }

    const Step& step = *next;
    // The loop above has passed the dumps, so the cursor stands on this very step.
    ++cursor;
    atMs = nowMs = step.ms;
    switch (step.kind) {
    case Step::kDown:
    case Step::kUp:
    case Step::kMove:
        // Kept for later events, so that keys and frames carry the last pointer position too.
        pointerX = step.a;
        pointerY = step.b;
        event = Make(step.kind == Step::kDown ? TEvent::kMouseDown
                     : step.kind == Step::kUp ? TEvent::kMouseUp
                                              : TEvent::kMouseMove);
        break;
    case Step::kKeyDown:
        event = Make(TEvent::kKeyDown, step.a);
        break;
    case Step::kKeyUp:
        event = Make(TEvent::kKeyUp, step.a);
        break;
    case Step::kChar:
        event = Make(TEvent::kChar, step.a);
        break;
    case Step::kQuit:
        event = Make(TEvent::kExit);
        break;
    case Step::kTick:
    case Step::kDump:
        event = Make(TEvent::kFrame);
        break;
    }
    return true;
}

} // namespace replay
