// headless: the backend of tests and tools.
//  [X] records every renderer state change and draw (type, vertices, texture name, blend and map mode)
//  [X] events come from a queue the test fills; an empty queue gives kExit, so a game loop always ends
//  [X] the timer is a clock the test sets (an event may carry the time at which it is taken)
//  [X] textures report their real PNG sizes; sounds record Get and Play
//  [ ] no window, no pixels, no audio
#pragma once

#include "app/pflib.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace headless {

// One recorded renderer call.
struct RenderRecord {
    enum Kind { kSetTexture, kSetBlendMode, kSetMapMode, kDraw, kDrawIndexed, kBegin2d, kEnd2d, kOption };
    Kind kind = kDraw;
    int drawType = 0;               // draws
    std::vector<TLitVert> vertices; // draws: the vertices as passed
    std::vector<uint16_t> indices;  // indexed draws
    std::string texture;            // the texture current at the draw, or set by kSetTexture ("" = none)
    int blendMode = 0;              // current at the draw, or set by kSetBlendMode
    int mapU = 0;                   // current at the draw, or set by kSetMapMode
    int mapV = 0;
    std::string option; // kOption: "name=value"
};

struct SoundRecord {
    enum Kind { kGet, kPlay };
    Kind kind = kGet;
    std::string name;
    bool found = false; // kGet: whether a sound came back
    float pan = 0.0f;   // kPlay: the place in the stereo field, -1 left to 1 right (0 when not placed)
};

// Forgets events, records, sounds, the title, the display, opened addresses and exit requests; destroys
// every window, forgets the window types and a pending redraw; sets the clock to 0 and recording on.
// Caches keep their textures and sounds only while handles to them live.
void Reset();

// The clock of TPlatform::Timer.
void SetTime(uint32_t ms);
uint32_t GetTime();

// Queues an event. With atMs the clock is set to atMs when GetEvent hands the event out.
void PushEvent(const TEvent& event);
void PushEventAt(uint32_t atMs, const TEvent& event);
size_t PendingEvents();

// Asked for the next event whenever the queue is empty, before GetEvent falls back to kExit: fill the
// event (and set timed and atMs to move the clock) and return true, or return false to end the game.
// Lets a runner or a soak test make events as the game goes, seeing the game's state after every frame.
using EventSource = std::function<bool(TEvent& event, bool& timed, uint32_t& atMs)>;
void SetEventSource(EventSource source);

// Recording. Off, draws are only counted (for benchmarks); on by default.
void SetRecording(bool on);
const std::vector<RenderRecord>& Records();
void ClearRecords();
// Draw calls (plain and indexed) since the last ClearRecords, also while recording is off.
uint64_t DrawCount();
// Frames the window manager has drawn and presented since Reset.
int FramesPresented();

const std::vector<SoundRecord>& Sounds();
void ClearSounds();

// What the game asked of the platform.
const std::string& WindowTitle();
int DisplayWidth();
int DisplayHeight();
bool DisplayFullscreen();
const std::vector<std::string>& OpenedUrls();
int ExitRequests();

// Textures and sounds the caches hold right now (made and not yet freed), to check that handles release.
int LiveTextures();
int LiveSounds();

} // namespace headless
