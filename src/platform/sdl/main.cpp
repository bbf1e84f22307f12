// The windowed program's main: termination signals become a close request,
// the program runs, and whatever it leaves open (window, audio) is released
// before the exit status is returned.
#include <cstdio>
#include <initializer_list>

#include "platform/program.h"
#include "platform/sdl/sdl_state.h"

namespace sdl {

namespace {

void on_signal(int) {
    signal_close = 1;
}

}  // namespace

// Ours where no one else handles them: SDL takes SIGINT and SIGTERM while
// its events run and turns them into its quit event.
void install_signal_handlers() {
    for (const int sig : {SIGINT, SIGTERM}) {
        struct sigaction current {};
        sigaction(sig, nullptr, &current);
        if (current.sa_handler != SIG_DFL) continue;
        struct sigaction action {};
        action.sa_handler = on_signal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;  // no restart: a sleep is cut short
        sigaction(sig, &action, nullptr);
    }
}

// Ours step aside (back to the default) so SDL can take them.
void release_signal_handlers() {
    for (const int sig : {SIGINT, SIGTERM}) {
        struct sigaction current {};
        sigaction(sig, nullptr, &current);
        if (current.sa_handler == on_signal) std::signal(sig, SIG_DFL);
    }
}

}  // namespace sdl

int main(int, char**) {
    SDL_SetMainReady();
    sdl::install_signal_handlers();
    if (SDL_Init(0) != 0) std::fprintf(stderr, "varlo: %s\n", SDL_GetError());
    const int status = dos::run_program(dos::program_main);
    sdl::close_video();
    SDL_Quit();
    std::fflush(stdout);
    return status;
}
