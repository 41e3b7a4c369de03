/* The yardstick for the game's idle cost: a bare SDL2 + OpenGL 640x480 window drawing 288 textured,
 * alpha-blended quads (a board's worth) in one batch at 60 Hz, paced by a timer as the engine paces
 * under Xvfb, and shown with its first frame. "clear" only clears. Resized, it scales its picture to the
 * window, as the game does; F11 sizes it to the whole screen and back. Prints the frames it presented when
 * it is closed. */
#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>

#include <stdio.h>
#include <string.h>

enum { kQuads = 288 };
static GLfloat gXy[kQuads * 4 * 2], gUv[kQuads * 4 * 2];
static GLubyte gRgba[kQuads * 4 * 4];

int main(int argc, char** argv) {
    const int clearOnly = argc > 1 && strcmp(argv[1], "clear") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640,
                                          480, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : NULL;
    if (!context) {
        fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    for (int q = 0; q < kQuads; ++q) {
        const float x = 64.0f + (q % 16) * 32.0f, y = 12.0f + (q / 16) * 25.0f;
        const float xs[4] = {x, x, x + 30.0f, x + 30.0f}, ys[4] = {y, y + 23.0f, y + 23.0f, y};
        for (int c = 0; c < 4; ++c) {
            gXy[(q * 4 + c) * 2] = xs[c], gXy[(q * 4 + c) * 2 + 1] = ys[c];
            gUv[(q * 4 + c) * 2] = c >= 2, gUv[(q * 4 + c) * 2 + 1] = c == 1 || c == 2;
            memset(&gRgba[(q * 4 + c) * 4], 255, 3), gRgba[(q * 4 + c) * 4 + 3] = 200;
        }
    }
    const GLubyte checker[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, checker);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glOrtho(0, 640, 480, 0, -1, 1);
    glEnableClientState(GL_VERTEX_ARRAY), glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, gXy), glTexCoordPointer(2, GL_FLOAT, 0, gUv);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, gRgba);
    glClearColor(0x10 / 255.0f, 0x15 / 255.0f, 0x1f / 255.0f, 1.0f);

    const double period = SDL_GetPerformanceFrequency() / 60.0;
    double due = (double)SDL_GetPerformanceCounter();
    long frames = 0;
    for (int running = 1; running;) {
        SDL_Event event;
        double wait = (due - (double)SDL_GetPerformanceCounter()) * 1000.0 / SDL_GetPerformanceFrequency();
        while (running && SDL_WaitEventTimeout(&event, wait > 0.0 ? (int)(wait + 0.999) : 0)) {
            running = event.type != SDL_QUIT;
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                glViewport(0, 0, event.window.data1, event.window.data2);
            } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11) {
                /* No window manager under Xvfb grants fullscreen: the window takes the screen itself. */
                static SDL_Rect before;
                SDL_Rect screen;
                SDL_GetDisplayBounds(0, &screen);
                int w, h;
                SDL_GetWindowSize(window, &w, &h);
                if (w == screen.w && h == screen.h && before.w > 0) {
                    SDL_SetWindowSize(window, before.w, before.h);
                    SDL_SetWindowPosition(window, before.x, before.y);
                } else {
                    SDL_GetWindowPosition(window, &before.x, &before.y);
                    before.w = w, before.h = h;
                    SDL_SetWindowPosition(window, screen.x, screen.y);
                    SDL_SetWindowSize(window, screen.w, screen.h);
                }
            }
            wait = (due - (double)SDL_GetPerformanceCounter()) * 1000.0 / SDL_GetPerformanceFrequency();
            if (wait <= 0.0) {
                break;
            }
        }
        if ((double)SDL_GetPerformanceCounter() < due) {
            continue;
        }
        glClear(GL_COLOR_BUFFER_BIT);
        if (!clearOnly) {
            glDrawArrays(GL_QUADS, 0, kQuads * 4);
        }
        if (frames == 0) {
            SDL_ShowWindow(window); /* mapped with its first picture, as the engine does */
        }
        SDL_GL_SwapWindow(window);
        ++frames;
        due += period;
    }
    printf("frames %ld draws_per_frame %d\n", frames, clearOnly ? 0 : 1);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
