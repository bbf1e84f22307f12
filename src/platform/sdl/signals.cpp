// Termination signals become a close request: ours while SDL's video is
// not running, SDL's (which turns them into its quit event) while it is.
#include <array>
#include <csignal>

#include "platform/sdl/sdl_state.h"

namespace sdl {

namespace {

// The signals that end the game the way a closed window does. SDL takes the
// first two while its video runs; the terminal's hang-up and its quit key it
// leaves alone, so those stay ours throughout.
constexpr std::array<int, 2> SDL_TAKES{SIGINT, SIGTERM};
constexpr std::array<int, 4> ENDING_SIGNALS{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void on_signal(int sig) {
    signal_close = 1;
    // Only SDL's quit event wakes its event wait at once: while SDL holds
    // SIGTERM, a hang-up or quit goes on to it as one (sigaction and raise
    // are safe in a handler).
    if (sig == SIGHUP || sig == SIGQUIT) {
        struct sigaction term {};
        if (sigaction(SIGTERM, nullptr, &term) == 0 && term.sa_handler != SIG_DFL &&
            term.sa_handler != SIG_IGN && term.sa_handler != on_signal) {
            raise(SIGTERM);
        }
    }
}

}  // namespace

// Ours where no one else handles them: SDL takes SIGINT and SIGTERM while
// its events run and turns them into its quit event. A signal that is
// ignored (a game started under nohup) stays ignored.
void install_signal_handlers() {
    for (const int sig : ENDING_SIGNALS) {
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
    for (const int sig : SDL_TAKES) {
        struct sigaction current {};
        sigaction(sig, nullptr, &current);
        if (current.sa_handler == on_signal) std::signal(sig, SIG_DFL);
    }
}

}  // namespace sdl
