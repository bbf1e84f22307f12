// The one instance of the windowed backend's state, and its clock.
#include "platform/sdl/sdl_state.h"

#include <time.h>

namespace sdl {

SdlState state;
volatile std::sig_atomic_t signal_close = 0;

std::int64_t monotonic_ns() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t{ts.tv_sec} * 1000000000 + ts.tv_nsec;
}

}  // namespace sdl
