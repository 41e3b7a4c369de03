// What a test resets so that GameMain starts as the installed game does.
#include "tests/reliability/game_session.h"

#include "app/pflib.h"
#include "game/menu_help.h"
#include "particles/rand_float.h"
#include "pflib/headless/headless.h"

#include <sys/resource.h>

void ResetForNewSession(const std::string& dataRoot) {
    headless::Reset();
    headless::SetRecording(false);
    TFile::SetDataRoot(dataRoot);
    ResetGameRand();
    gShowHelpOnNewGame = true;
}

double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}
