/* What a connected game pad costs a waiting game: SDL's event wait, as the
 * window's idle wait uses it, for three seconds with no pad and with a
 * virtual one attached (SDL then looks at its joysticks every millisecond).
 * Needs a display: run it under Xvfb. Prints the CPU share of each. */
#include <SDL.h>
#include <stdio.h>
#include <sys/resource.h>

static double cpu_seconds(void) {
    struct rusage u;
    getrusage(RUSAGE_SELF, &u);
    return (double)(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           (double)(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

static void measure(const char* what) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    const double start = cpu_seconds();
    const Uint32 t0 = SDL_GetTicks();
    while (SDL_GetTicks() - t0 < 3000) SDL_WaitEventTimeout(&e, 1000);
    printf("%-22s %.2f %% of a core\n", what, (cpu_seconds() - start) / 3.0 * 100.0);
}

int main(void) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        fprintf(stderr, "pad_idle: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("pad idle", 0, 0, 640, 480, 0);
    measure("waiting, no pad:");
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "pad idle";
    SDL_GameController* pad = SDL_GameControllerOpen(SDL_JoystickAttachVirtualEx(&desc));
    measure("waiting, a pad there:");
    SDL_GameControllerClose(pad);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
