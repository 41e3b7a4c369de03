// Starting and stopping the backend's parts of SDL.
#include "pflib/sdl/sdl_backend.h"

#include "pflib/sdl/display.h"
#include "pflib/sdl/sound_mixer.h"

#include <SDL2/SDL.h>

namespace sdlbackend {

bool StartVideo() {
    // A puzzle left open must not keep the screen awake.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    return SDL_Init(SDL_INIT_VIDEO) == 0;
}

bool StartAudio() {
    return SoundMixer::Instance().Open();
}

void Shutdown() {
    Display::Instance().Close();
    SoundMixer::Instance().Close();
    SDL_Quit();
}

} // namespace sdlbackend
