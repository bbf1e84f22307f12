/* The floor the game's window figures are measured beside: the least an
 * SDL2 program does to follow the pointer in a window of its own pixels (the
 * window surface), a 16 x 16 square drawn where the pointer is and cleared
 * where it was, the two rectangles updated, at each pointer move; otherwise
 * it sleeps in SDL's event wait, with no pad. Runs until it is signalled;
 * its CPU time and peak memory are read from outside.
 *   sdl-floor WIDTH HEIGHT    a window of that size
 *   sdl-floor fullscreen      a fullscreen window (needs a window manager) */
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void square(SDL_Surface* s, int x, int y, Uint32 colour, SDL_Rect* out) {
    SDL_Rect r = {x, y, 16, 16};
    SDL_FillRect(s, &r, colour);
    SDL_IntersectRect(&r, &(SDL_Rect){0, 0, s->w, s->h}, out);
}

int main(int argc, char** argv) {
    const int full = argc == 2 && strcmp(argv[1], "fullscreen") == 0;
    if (!full && argc != 3) {
        fprintf(stderr, "usage: sdl-floor WIDTH HEIGHT | fullscreen\n");
        return 2;
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "sdl-floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow(
        "Floor", 0, 0, full ? 640 : atoi(argv[1]), full ? 480 : atoi(argv[2]),
        full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (window == NULL) {
        fprintf(stderr, "sdl-floor: %s\n", SDL_GetError());
        return 1;
    }
    int x = -100, y = -100;
    SDL_Event e;
    while (SDL_WaitEvent(&e)) {
        if (e.type == SDL_QUIT) break;
        SDL_Surface* s = SDL_GetWindowSurface(window);
        if (s == NULL) continue;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) {
            SDL_FillRect(s, NULL, 0);
            SDL_UpdateWindowSurface(window);
        }
        if (e.type != SDL_MOUSEMOTION) continue;
        SDL_Rect rects[2];
        square(s, x, y, 0, &rects[0]);
        x = e.motion.x;
        y = e.motion.y;
        square(s, x, y, SDL_MapRGB(s->format, 255, 255, 255), &rects[1]);
        SDL_UpdateWindowSurfaceRects(window, rects, 2);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
