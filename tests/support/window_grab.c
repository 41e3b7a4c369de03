/* Writes what a window shows (or a rectangle of it) as a binary PPM on stdout: a screenshot fast enough
 * to poll for a passing effect. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdio.h>
#include <stdlib.h>

/* The window may go while it is read: that is a failed grab (status 1), not a crash of the caller. */
static int ignore_error(Display* display, XErrorEvent* error) {
    (void)display;
    (void)error;
    return 0;
}

int main(int argc, char** argv) {
    if (argc != 2 && argc != 6) {
        fprintf(stderr, "usage: window_grab WINDOW-ID [X Y W H]\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "window_grab: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(ignore_error);
    const Window window = (Window)strtoul(argv[1], NULL, 0);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        fprintf(stderr, "window_grab: no window %s\n", argv[1]);
        return 1;
    }
    int x = 0, y = 0, w = attributes.width, h = attributes.height;
    if (argc == 6) {
        x = atoi(argv[2]);
        y = atoi(argv[3]);
        w = atoi(argv[4]);
        h = atoi(argv[5]);
    }
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > attributes.width || y + h > attributes.height) {
        fprintf(stderr, "window_grab: %dx%d+%d+%d lies outside the %dx%d window\n", w, h, x, y,
                attributes.width, attributes.height);
        return 1;
    }
    XImage* image = XGetImage(display, window, x, y, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
    if (!image) {
        fprintf(stderr, "window_grab: window %s cannot be read (unmapped?)\n", argv[1]);
        return 1;
    }
    const Visual* visual = attributes.visual;
    printf("P6\n%d %d\n255\n", w, h);
    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column) {
            const unsigned long pixel = XGetPixel(image, column, row);
            const unsigned long masks[3] = {visual->red_mask, visual->green_mask, visual->blue_mask};
            for (int k = 0; k < 3; ++k) {
                unsigned long mask = masks[k], value = pixel & mask;
                while (mask && !(mask & 1)) {
                    mask >>= 1;
                    value >>= 1;
                }
                putchar(mask ? (int)(value * 255 / mask) : 0);
            }
        }
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    return fflush(stdout) == 0 ? 0 : 1;
}
