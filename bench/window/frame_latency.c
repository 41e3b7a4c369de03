/* Input -> first changed picture on the X server: presses a button (or key) by XTest at a window's
 * point and times, on one clock, how long until the window's picture on screen differs from the one
 * before the press, outside the pixels that already change at rest (clock, glints, cursors).
 *
 * Usage: frame_latency [options] WINDOW ACTION...   WINDOW: X window id (decimal or 0x hex)
 *   ACTION: click:X,Y (button 1 at the window's point, pressed and released at once), key:KEYSYM
 *   (the pointer stays where the last action left it) or move:X,Y (the pointer moved there: what it
 *   now hovers). Rounds go through the actions in turn.
 * Options: --rounds N (10), --settle MS (400, after moving the pointer), --learn MS (1200, pixels that
 *   change in this time are left out), --timeout MS (1000), --gap MS (600, after an answer),
 *   --min-pixels N (12, changed pixels that count as an answer), --poll (read the picture in a tight
 *   loop instead of waking on the server's damage reports).
 * Prints "round I ACTION MS PIXELS" per round (MS "-" when nothing changed in time), then
 * "latency_ms median M min A max B answered K of N". */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <errno.h>
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>

static double NowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

typedef struct {
    Display* display;
    Window root, window;
    int x, y, width, height; /* the window's place on the root */
    XImage* image;
    XShmSegmentInfo shm;
    int damageEvent;
    Damage damage;
    int pollOnly;
} Watch;

static int Fail(const char* what) {
    fprintf(stderr, "frame_latency: %s\n", what);
    return 1;
}

/* The window's picture as the screen shows it now (the root's pixels under the window, so child windows
 * and whatever draws over it count too). */
static const uint32_t* Grab(Watch* s) {
    XShmGetImage(s->display, s->root, s->image, s->x, s->y, AllPlanes);
    return (const uint32_t*)s->image->data;
}

/* Waits for the next drawing anywhere on the screen (or for ms), then grabs. Returns NULL on timeout. */
static const uint32_t* NextPicture(Watch* s, double until) {
    if (s->pollOnly) {
        return NowMs() < until ? Grab(s) : NULL;
    }
    for (;;) {
        while (XPending(s->display)) {
            XEvent event;
            XNextEvent(s->display, &event);
            if (event.type == s->damageEvent + XDamageNotify) {
                XDamageSubtract(s->display, s->damage, None, None);
                return Grab(s);
            }
        }
        const double left = until - NowMs();
        if (left <= 0) {
            return NULL;
        }
        struct pollfd fd = {ConnectionNumber(s->display), POLLIN, 0};
        if (poll(&fd, 1, (int)(left + 1)) < 0 && errno != EINTR) {
            return NULL;
        }
    }
}

static size_t Differing(const uint32_t* a, const uint32_t* b, const unsigned char* skip, size_t n) {
    size_t count = 0;
    for (size_t i = 0; i < n; ++i) {
        count += !skip[i] && ((a[i] ^ b[i]) & 0xffffffu) != 0;
    }
    return count;
}

static int CompareMs(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

int main(int argc, char** argv) {
    int rounds = 10, minPixels = 12, argi = 1, pollOnly = 0;
    double settleMs = 400, learnMs = 1200, timeoutMs = 1000, gapMs = 600;
    for (; argi < argc && strncmp(argv[argi], "--", 2) == 0; ++argi) {
        const char* name = argv[argi];
        if (strcmp(name, "--poll") == 0) {
            pollOnly = 1;
            continue;
        }
        if (argi + 1 >= argc) {
            return Fail("an option without its value");
        }
        const double value = atof(argv[++argi]);
        if (strcmp(name, "--rounds") == 0) {
            rounds = (int)value;
        } else if (strcmp(name, "--settle") == 0) {
            settleMs = value;
        } else if (strcmp(name, "--learn") == 0) {
            learnMs = value;
        } else if (strcmp(name, "--timeout") == 0) {
            timeoutMs = value;
        } else if (strcmp(name, "--gap") == 0) {
            gapMs = value;
        } else if (strcmp(name, "--min-pixels") == 0) {
            minPixels = (int)value;
        } else {
            return Fail("unknown option (see the file's head for the usage)");
        }
    }
    if (argc - argi < 2 || rounds < 1) {
        return Fail("usage: frame_latency [options] WINDOW click:X,Y|key:KEYSYM|move:X,Y...");
    }
    Watch s = {0};
    s.pollOnly = pollOnly;
    s.display = XOpenDisplay(NULL);
    if (!s.display) {
        return Fail("cannot open the display");
    }
    s.root = DefaultRootWindow(s.display);
    s.window = (Window)strtoul(argv[argi++], NULL, 0);
    const char** actions = (const char**)argv + argi;
    const int actionCount = argc - argi;

    int eventBase, errorBase, major, minor;
    Bool pixmaps;
    if (!XTestQueryExtension(s.display, &eventBase, &errorBase, &major, &minor)) {
        return Fail("the X server has no XTest");
    }
    if (!XShmQueryVersion(s.display, &major, &minor, &pixmaps)) {
        return Fail("the X server has no MIT-SHM");
    }
    if (!s.pollOnly && !XDamageQueryExtension(s.display, &s.damageEvent, &errorBase)) {
        return Fail("the X server has no DAMAGE (try --poll)");
    }
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(s.display, s.window, &attributes)) {
        return Fail("no such window");
    }
    Window child;
    XTranslateCoordinates(s.display, s.window, s.root, 0, 0, &s.x, &s.y, &child);
    s.width = attributes.width;
    s.height = attributes.height;
    const int screenW = DisplayWidth(s.display, DefaultScreen(s.display));
    const int screenH = DisplayHeight(s.display, DefaultScreen(s.display));
    if (s.x < 0 || s.y < 0 || s.x + s.width > screenW || s.y + s.height > screenH) {
        return Fail("the window is not wholly on the screen");
    }
    s.image = XShmCreateImage(s.display, DefaultVisual(s.display, DefaultScreen(s.display)),
                              DefaultDepth(s.display, DefaultScreen(s.display)), ZPixmap, NULL, &s.shm,
                              s.width, s.height);
    if (!s.image || s.image->bits_per_pixel != 32) {
        return Fail("the screen is not 24/32-bit");
    }
    s.shm.shmid = shmget(IPC_PRIVATE, (size_t)s.image->bytes_per_line * s.height, IPC_CREAT | 0600);
    s.shm.shmaddr = s.image->data = shmat(s.shm.shmid, NULL, 0);
    s.shm.readOnly = False;
    XShmAttach(s.display, &s.shm);
    XSync(s.display, False);
    shmctl(s.shm.shmid, IPC_RMID, NULL); /* gone once both sides detach */
    if (!s.pollOnly) {
        s.damage = XDamageCreate(s.display, s.root, XDamageReportNonEmpty);
    }

    const size_t pixels = (size_t)s.width * s.height; /* rows padded to 32 bits: no padding at 32 bpp */
    uint32_t* before = malloc(pixels * 4);
    unsigned char* moving = malloc(pixels);
    double* answers = malloc(sizeof(double) * rounds);
    int answered = 0;
    for (int round = 0; round < rounds; ++round) {
        const char* action = actions[round % actionCount];
        int px = 0, py = 0;
        KeyCode key = 0;
        int move = 0;
        if (sscanf(action, "move:%d,%d", &px, &py) == 2) {
            move = 1;
        } else if (sscanf(action, "click:%d,%d", &px, &py) == 2) {
            XTestFakeMotionEvent(s.display, -1, s.x + px, s.y + py, CurrentTime);
            XFlush(s.display);
        } else if (strncmp(action, "key:", 4) == 0) {
            key = XKeysymToKeycode(s.display, XStringToKeysym(action + 4));
            if (!key) {
                return Fail("unknown key");
            }
        } else {
            return Fail("an action is click:X,Y, key:KEYSYM or move:X,Y");
        }
        /* Let the hover and the last answer's motion play out, then learn what moves at rest. */
        for (double until = NowMs() + settleMs; NextPicture(&s, until);) {
        }
        memcpy(before, Grab(&s), pixels * 4);
        memset(moving, 0, pixels);
        const double learnEnd = NowMs() + learnMs;
        for (const uint32_t* now; (now = NextPicture(&s, learnEnd));) {
            for (size_t i = 0; i < pixels; ++i) {
                moving[i] |= ((now[i] ^ before[i]) & 0xffffffu) != 0;
            }
        }
        /* The picture just before the press, taken after every report so far is answered. */
        XSync(s.display, False);
        while (NextPicture(&s, NowMs())) {
        }
        memcpy(before, Grab(&s), pixels * 4);
        const double pressed = NowMs();
        if (move) {
            XTestFakeMotionEvent(s.display, -1, s.x + px, s.y + py, CurrentTime);
        } else if (key) {
            XTestFakeKeyEvent(s.display, key, True, CurrentTime);
            XTestFakeKeyEvent(s.display, key, False, CurrentTime);
        } else {
            XTestFakeButtonEvent(s.display, 1, True, CurrentTime);
            XTestFakeButtonEvent(s.display, 1, False, CurrentTime);
        }
        XFlush(s.display);
        double answer = -1;
        size_t changed = 0;
        for (const uint32_t* now; (now = NextPicture(&s, pressed + timeoutMs));) {
            const double seen = NowMs();
            changed = Differing(now, before, moving, pixels);
            if (changed >= (size_t)minPixels) {
                answer = seen - pressed;
                break;
            }
        }
        if (answer >= 0) {
            printf("round %d %s %.2f %zu\n", round + 1, action, answer, changed);
            answers[answered++] = answer;
        } else {
            printf("round %d %s - %zu\n", round + 1, action, changed);
        }
        fflush(stdout);
        for (double until = NowMs() + gapMs; NextPicture(&s, until);) {
        }
    }
    if (answered > 0) {
        qsort(answers, answered, sizeof(double), CompareMs);
        const double median =
            answered % 2 ? answers[answered / 2] : (answers[answered / 2 - 1] + answers[answered / 2]) / 2;
        printf("latency_ms median %.2f min %.2f max %.2f answered %d of %d\n", median, answers[0],
               answers[answered - 1], answered, rounds);
    } else {
        printf("latency_ms median - min - max - answered 0 of %d\n", rounds);
    }
    XShmDetach(s.display, &s.shm);
    XCloseDisplay(s.display);
    return answered > 0 ? 0 : 1;
}
