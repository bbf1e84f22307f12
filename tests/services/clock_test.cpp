// Pauses advance the headless backend's virtual clock at once, and the clock
// gives the local date the script set.
#include <gtest/gtest.h>

#include "platform/dos.h"
#include "platform/headless/headless.h"

namespace {

// Each start_text begins a fresh script, after which delay and sleep move the virtual clock that
// now_ms reads in milliseconds and dos::time in whole seconds.
TEST(Clock, PausesAdvanceVirtualTime) {
    headless::start_text("");
    // Read after the start, so the checks compare differences and do not depend on the script's
    // date.
    const std::int64_t t0 = dos::time();
    dos::delay(250);
    dos::delay(750);
    EXPECT_EQ(headless::now_ms(), 1000);
    EXPECT_EQ(dos::time(), t0 + 1);
    // sleep counts in seconds: 1000 ms so far plus 3 * 1000 gives 4000.
    dos::sleep(3);
    EXPECT_EQ(headless::now_ms(), 4000);
    EXPECT_EQ(dos::time(), t0 + 4);
}

TEST(Clock, LocalDateOfTheScriptClock) {
    struct Case {
        const char* line;
        dos::LocalDate date;
    };
    const Case cases[] = {
        {"", {2000, 1, 1, 0, 0, 0}},  // the default
        {"clock 1996-05-17 13:45:09\n", {1996, 5, 17, 13, 45, 9}},
        {"clock 2024-02-29 23:59:59\n", {2024, 2, 29, 23, 59, 59}},
    };
    for (const Case& c : cases) {
        // Restarting for each case keeps one case's date out of the next.
        headless::start_text(c.line);
        const dos::LocalDate d = dos::local_date(dos::time());
        EXPECT_EQ(d.year, c.date.year) << c.line;
        EXPECT_EQ(d.month, c.date.month) << c.line;
        EXPECT_EQ(d.day, c.date.day) << c.line;
        EXPECT_EQ(d.hour, c.date.hour) << c.line;
        EXPECT_EQ(d.minute, c.date.minute) << c.line;
        EXPECT_EQ(d.second, c.date.second) << c.line;
    }
}

}  // namespace
