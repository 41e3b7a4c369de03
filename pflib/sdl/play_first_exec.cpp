// The process entry of the real backend: finds the data, starts SDL, runs the game, tears down.
#include "app/pflib.h"
#include "pflib/sdl/data_root.h"
#include "pflib/sdl/sdl_backend.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>

int PlayFirstExec(void* /*instance*/, void* /*previousInstance*/, const char* commandLine, int /*showFlag*/,
                  TGameMain gameMain, bool /*flag*/) {
    TFile::SetDataRoot(sdlbackend::FindDataRoot(sdlbackend::ExecutableDir()));
    if (!sdlbackend::StartVideo()) {
        std::fprintf(stderr, "vorpelund: cannot open a display (is DISPLAY set?): %s\n", SDL_GetError());
        std::exit(1);
    }
    sdlbackend::StartAudio(); // in the background: the window does not wait for it
    if (gameMain) {
        gameMain(TPlatform::GetInstance(), str(commandLine));
    }
    TWindowManager::GetInstance()->DestroyAllWindows();
    sdlbackend::Shutdown();
    return 0;
}
