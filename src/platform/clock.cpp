// The clock and the pauses: delay and sleep wait through the backend, time
// reads the backend's wall clock, local_date turns it into the calendar.
#include <ctime>

#include "platform/backend.h"
#include "platform/dos.h"
#include "platform/program.h"

namespace dos {

void delay(unsigned ms) {
    backend::pause_ms(ms);
    check_close_request();
}

void sleep(unsigned seconds) {
    // In slices, so a huge count cannot overflow the milliseconds.
    constexpr unsigned SLICE = 1000000;  // seconds
    while (seconds > 0) {
        const unsigned part = seconds < SLICE ? seconds : SLICE;
        backend::pause_ms(part * 1000u);
        check_close_request();
        seconds -= part;
    }
}

std::int64_t time() {
    return backend::wall_time();
}

LocalDate local_date(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    if (localtime_r(&t, &tm) == nullptr) return LocalDate{1970, 1, 1, 0, 0, 0};
    return LocalDate{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                     tm.tm_hour,        tm.tm_min,     tm.tm_sec};
}

}  // namespace dos
