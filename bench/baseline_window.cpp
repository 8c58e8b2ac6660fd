// The floor under the game's memory and CPU figures: an empty window of the game's size with
// an OpenGL context made as the game makes its own, cleared to a colour and swapped every
// 33 ms, sleeping in between. With --triangle it also draws one lit triangle a frame: a
// software renderer then compiles its first shaders, which costs more memory than the window
// itself. Runs until closed, or for the number of seconds given.
//   baseline_window [--triangle] [seconds]
#include <SDL.h>
#include <SDL_opengl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/gl_attributes.h"

int main(int argc, char** argv) {
    Uint64 seconds = 0;
    bool triangle = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--triangle") == 0)
            triangle = true;
        else
            seconds = std::strtoull(argv[i], nullptr, 10);
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    platform::requestGameContext();
    SDL_Window* window = SDL_CreateWindow("Baseline window", 100, 100, 700, 600, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(1);
    // Not black, so that its first frame can be told from a window not yet drawn.
    glClearColor(0.25f, 0.35f, 0.5f, 1.0f);

    const Uint64 start = SDL_GetTicks64();
    Uint64 due = start;
    bool running = true;
    while (running) {
        const Uint64 now = SDL_GetTicks64();
        SDL_Event ev;
        if (SDL_WaitEventTimeout(&ev, due > now ? static_cast<int>(due - now) : 0)) {
            do {
                if (ev.type == SDL_QUIT) running = false;
            } while (SDL_PollEvent(&ev));
        }
        if (SDL_GetTicks64() >= due) {
            due += 33;
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            if (triangle) {
                glEnable(GL_DEPTH_TEST);
                glEnable(GL_LIGHTING);
                glEnable(GL_LIGHT0);
                glBegin(GL_TRIANGLES);
                glNormal3f(0, 0, 1);
                glVertex2f(-0.5f, -0.5f);
                glVertex2f(0.5f, -0.5f);
                glVertex2f(0.0f, 0.5f);
                glEnd();
            }
            SDL_GL_SwapWindow(window);
        }
        if (seconds && SDL_GetTicks64() - start >= seconds * 1000) running = false;
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
