// The process entry of the real backend: finds the data, starts SDL, runs the game, tears down.
#include "app/pflib.h"
#include "pflib/sdl/data_root.h"
#include "pflib/sdl/sdl_backend.h"

#include <SDL2/SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

int PlayFirstExec(void* /*instance*/, void* /*previousInstance*/, const char* commandLine, int /*showFlag*/,
                  TGameMain gameMain, bool /*flag*/) {
    // Started with 0, 1 or 2 closed, the next open would take that number: the X connection would then
    // get whatever a library writes to stderr.
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
            const int null = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
            if (null >= 0 && null != fd) {
                dup2(null, fd);
                close(null);
            }
        }
    }
    const std::string root = sdlbackend::FindDataRoot(sdlbackend::ExecutableDir());
    if (root.empty()) {
        std::fprintf(stderr,
                     "vorpelund: no game data found (no %s beside the program, in its share folder or "
                     "in the working directory)\n",
                     sdlbackend::kDataMarker);
        std::exit(1);
    }
    TFile::SetDataRoot(root);
    std::string why;
    if (!sdlbackend::StartVideo(why)) {
        std::fprintf(stderr, "vorpelund: %s\n", why.c_str());
        std::exit(1);
    }
    sdlbackend::StartAudio(); // in the background: the window does not wait for it
    if (gameMain) {
        gameMain(TPlatform::GetInstance(), str(commandLine));
    }
    if (!sdlbackend::FramesLater()) {
        sdlbackend::EndEngine();
    }
    return 0;
}
