// What the headless backend recorded, picked out for a test: the draws among the records, a sound's plays.
#pragma once

#include "pflib/headless/headless.h"

#include <string>
#include <vector>

namespace headlesstest {

// The draws, plain and indexed, recorded since the last ClearRecords.
inline std::vector<headless::RenderRecord> Draws() {
    std::vector<headless::RenderRecord> draws;
    for (const headless::RenderRecord& record : headless::Records()) {
        if (record.kind == headless::RenderRecord::kDraw ||
            record.kind == headless::RenderRecord::kDrawIndexed) {
            draws.push_back(record);
        }
    }
    return draws;
}

// The plays of the named sound since the last ClearSounds (stops and volume changes left out).
inline std::vector<headless::SoundRecord> PlaysOf(const std::string& name) {
    std::vector<headless::SoundRecord> plays;
    for (const headless::SoundRecord& sound : headless::Sounds()) {
        if (sound.kind == headless::SoundRecord::kPlay && sound.name == name) {
            plays.push_back(sound);
        }
    }
    return plays;
}

inline int PlayCount(const std::string& name) {
    return static_cast<int>(PlaysOf(name).size());
}

} // namespace headlesstest
