// The test-facing face of the headless backend: reset, clock, event queue and what was recorded.
#include "pflib/headless/state.h"

#include "pflib/window_manager_internal.h"
#include <utility>

namespace headless {

State& GetState() {
    // Never destroyed: textures and sounds freed by other statics at exit still report here.
    static auto* state = new State();
    return *state;
}

void Reset() {
    TWindowManager::GetInstance()->DestroyAllWindows();
    pfcommon::ClearWindowTypes();
    pfcommon::ClearRedraw();
    State& state = GetState();
    // Live resource counts follow the handles still held, not the test.
    const int liveTextures = state.liveTextures;
    const int liveSounds = state.liveSounds;
    state = State();
    state.liveTextures = liveTextures;
    state.liveSounds = liveSounds;
}

void SetTime(uint32_t ms) {
    GetState().clockMs = ms;
}
uint32_t GetTime() {
    return GetState().clockMs;
}

void PushEvent(const TEvent& event) {
    GetState().events.push_back({event, false, 0});
}
void PushEventAt(uint32_t atMs, const TEvent& event) {
    GetState().events.push_back({event, true, atMs});
}
size_t PendingEvents() {
    return GetState().events.size();
}

void SetEventSource(EventSource source) {
    GetState().source = std::move(source);
}

void SetRecording(bool on) {
    GetState().recording = on;
}
const std::vector<RenderRecord>& Records() {
    return GetState().records;
}
void ClearRecords() {
    GetState().records.clear();
    GetState().drawCount = 0;
}
uint64_t DrawCount() {
    return GetState().drawCount;
}
int FramesPresented() {
    return GetState().frames;
}

const std::vector<SoundRecord>& Sounds() {
    return GetState().sounds;
}
void ClearSounds() {
    GetState().sounds.clear();
}

const std::string& WindowTitle() {
    return GetState().title;
}
int DisplayWidth() {
    return GetState().displayWidth;
}
int DisplayHeight() {
    return GetState().displayHeight;
}
bool DisplayFullscreen() {
    return GetState().displayFullscreen;
}
const std::vector<std::string>& OpenedUrls() {
    return GetState().urls;
}
int ExitRequests() {
    return GetState().exitRequests;
}

int LiveTextures() {
    return GetState().liveTextures;
}
int LiveSounds() {
    return GetState().liveSounds;
}

} // namespace headless
