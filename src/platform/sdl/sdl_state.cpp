// The one instance of the windowed backend's state, and its clock.
#include "platform/sdl/sdl_state.h"

#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace sdl {

// Defines the state and signal flag that the backend's files share, plus small POSIX helpers for
// the standard streams and the clock.
SdlState state;
volatile std::sig_atomic_t signal_close = 0;

void reserve_standard_streams() {
    for (int fd = 0; fd <= 2; ++fd) {
        // Going upward fills the lower numbers first, which is what makes open return fd itself.
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // open takes the lowest free number, which is this one.
        const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) close(opened);
    }
    signal(SIGPIPE, SIG_IGN);
    signal(SIGXFSZ, SIG_IGN);
}

QuietStderr::QuietStderr(const char* env_name) {
    const char* chosen = std::getenv(env_name);
    if (chosen != nullptr && chosen[0] != '\0') return;
    std::fflush(stderr);
    const int null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null_fd < 0) return;
    // Stays -1 if dup fails, as after the early returns, and the destructor then restores nothing.
    saved_ = dup(STDERR_FILENO);
    if (saved_ >= 0) dup2(null_fd, STDERR_FILENO);
    close(null_fd);
}

QuietStderr::~QuietStderr() {
    if (saved_ < 0) return;
    // Text still buffered must drain into /dev/null before the real stream returns.
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
}

std::int64_t monotonic_ns() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Widened before multiplying, so the product is 64-bit: 2 s and 5 ns give 2000000005.
    return std::int64_t{ts.tv_sec} * 1000000000 + ts.tv_nsec;
}

}  // namespace sdl
