// sdl: the real backend of the shipped game (SDL2, OpenGL 2.1 or OpenGL ES 2.0, libvorbisfile).
//  [X] one window of the game's size and title, opened hidden and shown with its first frame; resizable,
//      fullscreen (desktop) on F11 or Alt+Enter; the picture scaled with its aspect kept, black bars,
//      sharp on HiDPI; the window icon from icons/vorpelund.png when the data has one
//  [X] draws batched by texture, blend and map mode into few GL calls; an empty texture draws white
//  [X] one frame event per display frame: vsync where swaps really wait, else a 60 Hz timer; the
//      waiting happens in GetEvent, asleep on the X connection
//  [X] left mouse button, pointer moves (coalesced), keys in TEvent::EKey codes, typed Latin-1 text;
//      pointer positions always in game pixels
//  [X] Ogg Vorbis sounds from memory, vetted before decoding, at most 8 s each; 16 voices mixed in
//      float with headroom and a soft limiter; the device opens off the main thread; no device plays
//      nothing, a lost device is asked for again at a later sound; mute fades everything out
//  [X] the data folder beside the executable, else <prefix>/share/vorpelund, else the working directory
//  [ ] no right button, wheel or touch gestures for the game; no gamepads; no settings of its own
//  [ ] never runs unseen on SDL's window-less drivers, unless SDL_VIDEODRIVER names one
//  [ ] logs nothing: only a start-up failure it cannot survive prints one line and ends the process
//      (VORPELUND_FRAME_STATS=1 asks for a line a second of frames and draw calls, for measurements)
#pragma once

#include <string>

namespace sdlbackend {

// Starts SDL's video; false when no display can be opened, with what failed in why (one line).
bool StartVideo(std::string& why);
// Starts opening the audio device in the background; until it is open, and without one, the game is
// silent.
void StartAudio();
// Whether the game's frames run after PlayFirstExec's call to the game returns (in a browser); the engine's
// end then waits for theirs.
bool FramesLater();
void SetFramesLater(bool later);
// The engine's end once the game has ended: every window destroyed, then Shutdown; when that fails the
// process ends at once.
void EndEngine();
// Closes the window, the audio and SDL, in that order. Textures and sounds still held are released
// later without touching GL or the device. False when the audio device could not be closed in time (a
// sound server that stopped answering): the process should then end at once, as anything left to do at
// its exit may wait on that device too.
bool Shutdown();

} // namespace sdlbackend
