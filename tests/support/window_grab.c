/* Writes what a window shows (or a rectangle of it) as a binary PPM on stdout: a screenshot fast enough
 * to poll for a passing effect. With --bright N SECONDS it reads the rectangle again and again until N of
 * its pixels are near white (as sparks and glows are at their core), writes that picture, and says on
 * stderr "bright M", the most it saw; status 1 when SECONDS passed without. --over REF.ppm (a read of the
 * same rectangle) counts only the pixels that were not near white on REF. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

/* The window may go while it is read: that is a failed grab (status 1), not a crash of the caller. */
static int ignore_error(Display* display, XErrorEvent* error) {
    (void)display;
    (void)error;
    return 0;
}

static unsigned char channel(unsigned long pixel, unsigned long mask) {
    unsigned long value = pixel & mask;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        value >>= 1;
    }
    return mask ? (unsigned char)(value * 255 / mask) : 0;
}

static int is_bright(const unsigned char* rgb) {
    return rgb[0] > 234 && rgb[1] > 219 && rgb[2] > 168;
}

/* The image as RGB bytes into rgb (w * h * 3); returns how many of its pixels are near white (and were
 * not on ref, where there is one). */
static long to_rgb(XImage* image, const Visual* visual, int w, int h, unsigned char* rgb,
                   const unsigned char* ref) {
    long bright = 0;
    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column) {
            const unsigned long pixel = XGetPixel(image, column, row);
            unsigned char* out = rgb + ((size_t)row * (size_t)w + (size_t)column) * 3;
            out[0] = channel(pixel, visual->red_mask);
            out[1] = channel(pixel, visual->green_mask);
            out[2] = channel(pixel, visual->blue_mask);
            bright += is_bright(out) && !(ref && is_bright(ref + (out - rgb)));
        }
    }
    return bright;
}

static double now_seconds(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

/* The RGB bytes of a binary PPM of w by h pixels, or NULL. */
static unsigned char* read_ppm(const char* path, int w, int h) {
    FILE* file = fopen(path, "rb");
    if (!file) {
        return NULL;
    }
    int fw = 0, fh = 0, top = 0;
    unsigned char* rgb = NULL;
    if (fscanf(file, "P6 %d %d %d", &fw, &fh, &top) == 3 && fw == w && fh == h && top == 255 &&
        fgetc(file) != EOF) {
        const size_t size = (size_t)w * (size_t)h * 3;
        rgb = malloc(size);
        if (rgb && fread(rgb, 1, size, file) != size) {
            free(rgb);
            rgb = NULL;
        }
    }
    fclose(file);
    return rgb;
}

int main(int argc, char** argv) {
    long wanted = -1;
    double seconds = 0.0;
    const char* over = NULL;
    if (argc > 3 && strcmp(argv[1], "--bright") == 0) {
        wanted = atol(argv[2]);
        seconds = atof(argv[3]);
        argc -= 3;
        argv += 3;
        if (argc > 2 && strcmp(argv[1], "--over") == 0) {
            over = argv[2];
            argc -= 2;
            argv += 2;
        }
    }
    if (argc != 2 && argc != 6) {
        fprintf(stderr, "usage: window_grab [--bright N SECONDS [--over REF.ppm]] WINDOW-ID [X Y W H]\n");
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
    const size_t size = (size_t)w * (size_t)h * 3;
    unsigned char* rgb = malloc(size);
    unsigned char* best = malloc(size);
    unsigned char* ref = over ? read_ppm(over, w, h) : NULL;
    if (!rgb || !best || (over && !ref)) {
        fprintf(stderr, "window_grab: %s is no %dx%d picture\n", over ? over : "memory", w, h);
        return 1;
    }
    long most = -1;
    const double deadline = now_seconds() + seconds;
    do {
        XImage* image = XGetImage(display, window, x, y, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
        if (!image) {
            /* Unmapped or resized for a moment: only a single read fails for it. */
            if (wanted < 0) {
                fprintf(stderr, "window_grab: window %s cannot be read (unmapped?)\n", argv[1]);
                return 1;
            }
            continue;
        }
        const long bright = to_rgb(image, attributes.visual, w, h, rgb, ref);
        XDestroyImage(image);
        if (bright > most) {
            most = bright;
            memcpy(best, rgb, size);
        }
    } while (wanted >= 0 && most < wanted && now_seconds() < deadline);
    if (most < 0) {
        fprintf(stderr, "window_grab: window %s could not be read\n", argv[1]);
        return 1;
    }
    printf("P6\n%d %d\n255\n", w, h);
    fwrite(best, 1, size, stdout);
    if (wanted >= 0) {
        fprintf(stderr, "bright %ld\n", most);
    }
    free(rgb);
    free(best);
    free(ref);
    XCloseDisplay(display);
    if (fflush(stdout) != 0) {
        return 1;
    }
    return wanted >= 0 && most < wanted ? 1 : 0;
}
