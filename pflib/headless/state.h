// The headless backend's recorded state, shared by its files.
#pragma once

#include "pflib/headless/headless.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace headless {

// The separate flag lets 0 be a real time; atMs is ignored while timed is false.
struct QueuedEvent {
    TEvent event;
    bool timed = false;
    uint32_t atMs = 0;
};

// The defaults below are what a test starts from, since Reset assigns a fresh State. A new field
// needs its default here, and one that must outlive a Reset has to be carried over there, as the
// two live counts are.
struct State {
    // Platform
    std::deque<QueuedEvent> events;
    EventSource source;
    uint32_t clockMs = 0;
    bool exitRequested = false;
    int exitRequests = 0;
    std::string title;
    int displayWidth = 0;
    int displayHeight = 0;
    bool displayFullscreen = false;
    std::vector<std::string> urls;

    // Renderer
    bool recording = true;
    std::vector<RenderRecord> records;
    uint64_t drawCount = 0;
    std::string texture;
    int blendMode = TRenderer::kBlendNormal;
    int mapU = TRenderer::kMapClamp;
    int mapV = TRenderer::kMapClamp;
    int frames = 0;

    // Resources
    std::vector<SoundRecord> sounds;
    int liveTextures = 0;
    int liveSounds = 0;
};

State& GetState();

} // namespace headless
