// What the common engine parts ask of the backend linked with them (pflib/sdl or pflib/headless).
//
// Each backend defines every function here. The common parts (caches, window manager, files) call them;
// the game never does.
#pragma once

#include "app/pflib.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pfbackend {

// Uploads an RGBA8 image (rows top to bottom) and returns the backend's id for it. The headless backend
// uploads nothing and may return 0. Called only after the display exists on the real backend; a texture
// asked for before that is uploaded when the display opens.
uint32_t UploadTexture(uint32_t width, uint32_t height, const uint8_t* rgba);
// Releases what UploadTexture made. Called when the last handle of a texture goes.
void FreeTexture(uint32_t handle);
// The data file an uploaded texture came from, so that the backend may bind its sharper variants
// (texture_variant.h) when the picture is scaled up. The headless backend ignores it.
void SetTextureSource(uint32_t handle, const str& name);

// Decodes an Ogg Vorbis file held in memory. Null when the bytes are not a playable sound.
void* LoadSound(const uint8_t* bytes, size_t size, const char* name);
void FreeSound(void* chunk);
// Starts one play of the sound; returns the channel, or -1 when nothing plays (no audio device).
int PlaySound(void* chunk);
// The same, placed in the stereo field from -1 (left) to 1 (right) at constant power.
int PlaySoundPanned(void* chunk, float pan);
// Silences (or restores) everything the backend plays, sounds already playing included.
void SetSoundMuted(bool muted);

// Whether handling this event is the moment to draw and present a pending redraw. The real backend
// draws once per display frame (kFrame events); the headless backend draws at every handled event.
bool IsDrawEvent(const TEvent& event);
// Called after every window has drawn: shows the picture.
void PresentFrame();
// Whether anyone can see the picture: a window minimised, hidden or covered is not drawn at all.
bool PictureSeen();

} // namespace pfbackend
