/* A plain black window laid over others, as another program's window would be: maps it at the given place
 * and size above every window, prints "covered" once the server has it on screen, and keeps it there
 * until it is ended (or its server is). */
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    if (argc != 5) {
        fprintf(stderr, "usage: cover_window X Y W H\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "cover_window: cannot open the display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    XSetWindowAttributes attributes = {0};
    attributes.background_pixel = BlackPixel(display, screen);
    /* No window manager moves or frames it: it lies exactly where asked, above the rest. */
    attributes.override_redirect = True;
    attributes.event_mask = StructureNotifyMask;
    const Window window =
        XCreateWindow(display, RootWindow(display, screen), atoi(argv[1]), atoi(argv[2]),
                      (unsigned)atoi(argv[3]), (unsigned)atoi(argv[4]), 0, CopyFromParent, InputOutput,
                      CopyFromParent, CWBackPixel | CWOverrideRedirect | CWEventMask, &attributes);
    XMapRaised(display, window);
    XEvent event;
    do {
        XNextEvent(display, &event);
    } while (event.type != MapNotify || event.xmap.window != window);
    XSync(display, False);
    printf("covered\n");
    fflush(stdout);
    /* Xlib ends the process when the server goes. */
    for (;;) {
        XNextEvent(display, &event);
    }
}
