// How a run ends: its own status, a backend's forced end, and a close
// request that unwinds to the close handler once.
#include <gtest/gtest.h>

#include "platform/dos.h"
#include "platform/headless/headless.h"
#include "platform/program.h"

namespace {

int handler_calls = 0;
int handler_pauses_done = 0;

void closing() {
    ++handler_calls;
    // The close handler may still pause (a farewell cue) without being
    // thrown out again.
    dos::delay(10);
    dos::delay(10);
    ++handler_pauses_done;
}

int returns_five() {
    return 5;
}
int ends_with_seven() {
    dos::abort_program(7);
}
int waits_for_a_key() {
    return dos::getch();
}

TEST(Program, StatusOfMainAndOfAForcedEnd) {
    headless::start_text("");
    EXPECT_EQ(dos::run_program(returns_five), 5);
    EXPECT_EQ(dos::run_program(ends_with_seven), 7);
    // A script that runs out while the program waits.
    EXPECT_EQ(dos::run_program(waits_for_a_key), 3);
}

TEST(Program, CloseUnwindsToTheHandlerOnce) {
    headless::start_text("close\n");
    handler_calls = handler_pauses_done = 0;
    dos::set_close_handler(closing);
    EXPECT_EQ(dos::run_program(waits_for_a_key), 0);
    EXPECT_EQ(handler_calls, 1);
    EXPECT_EQ(handler_pauses_done, 1);
    EXPECT_TRUE(dos::close_requested());
}

TEST(Program, CloseWithoutHandlerEndsWithZero) {
    headless::start_text("close\n");
    EXPECT_EQ(dos::run_program(waits_for_a_key), 0);
}

TEST(Program, CloseRequestIsRaisedAtThePause) {
    headless::start_text("");
    dos::request_close();
    EXPECT_THROW(dos::delay(1), dos::CloseRequest);
    EXPECT_NO_THROW(dos::delay(1));  // raised once only
}

}  // namespace
