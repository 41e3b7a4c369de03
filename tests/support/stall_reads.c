/* A stand-in for storage that hangs (a stalled network share, a failing disk), preloaded into the game:
 * a read of a file whose name holds "@2x" or "@3x" never returns. The first such read creates the file
 * named by STALL_MARK, so that a test knows the game's art worker is stuck in it. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int IsVariant(int fd) {
    char link[64];
    char path[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length <= 0) {
        return 0;
    }
    path[length] = '\0';
    return strstr(path, "@2x") != NULL || strstr(path, "@3x") != NULL;
}

ssize_t read(int fd, void* buffer, size_t count) {
    static ssize_t (*real)(int, void*, size_t) = NULL;
    if (!real) {
        real = (ssize_t(*)(int, void*, size_t))dlsym(RTLD_NEXT, "read");
    }
    if (IsVariant(fd)) {
        const char* mark = getenv("STALL_MARK");
        if (mark) {
            close(open(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
        }
        for (;;) {
            pause();
        }
    }
    return real(fd, buffer, count);
}
