// Standard error pointed at /dev/null for a while, and back.
#include "tools/check/quiet_stderr.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

// Sends standard error to /dev/null while the object lives. mSaved holds the descriptor to put
// back; it stays negative when nothing was redirected, and the destructor then does nothing.
nsQuietStderr::nsQuietStderr() {
    std::fflush(stderr);
    const int null = open("/dev/null", O_WRONLY);
    if (null < 0) {
        return;
    }
    mSaved = dup(STDERR_FILENO);
    if (mSaved >= 0) {
        dup2(null, STDERR_FILENO);
    }
    close(null);
}

nsQuietStderr::~nsQuietStderr() {
    if (mSaved >= 0) {
        std::fflush(stderr);
        dup2(mSaved, STDERR_FILENO);
        close(mSaved);
    }
}
