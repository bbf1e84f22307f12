// The pointer driver stand-in: reset and presence, the visibility level the
// dialogs rely on, and reading buttons and position.
#include <gtest/gtest.h>

#include <vector>

#include "platform/dos.h"
#include "platform/headless/headless.h"
#include "platform/program.h"

namespace {

dos::MouseRegs call(std::int16_t function) {
    dos::MouseRegs r{function, 0, 0, 0};
    dos::mouse_interrupt(r);
    return r;
}

TEST(MouseDriver, ResetAnswersWhetherAMouseIsThere) {
    headless::start_text("");
    EXPECT_TRUE(dos::mouse_driver_installed());
    const dos::MouseRegs r = call(0);
    EXPECT_EQ(r.ax, -1);
    EXPECT_EQ(r.bx, 3);

    headless::start_text("nomouse\n");
    EXPECT_FALSE(dos::mouse_driver_installed());
    EXPECT_EQ(call(0).ax, 0);
}

// Each case: the calls after a reset (1 show, 2 hide) and the level after them.
struct VisibilityCase {
    std::vector<std::int16_t> calls;
    int level;
};

TEST(MouseDriver, VisibilityLevel) {
    const VisibilityCase cases[] = {
        {{}, -1},            // hidden after a reset
        {{1}, 0},            // shown
        {{1, 1, 1}, 0},      // never above visible
        {{1, 1, 1, 2}, -1},  // so one hide after several shows hides it
        {{2, 2, 1}, -2},     // every hide needs its own show
        {{2, 2, 1, 1, 1}, 0},
    };
    headless::start_text("");
    for (const VisibilityCase& c : cases) {
        call(0);
        for (std::int16_t f : c.calls) call(f);
        EXPECT_EQ(dos::mouse_visibility_level(), c.level) << "after " << c.calls.size() << " calls";
    }
    // A reset hides it again, whatever came before.
    call(1);
    call(0);
    EXPECT_EQ(dos::mouse_visibility_level(), -1);
}

TEST(MouseDriver, ReadGivesButtonsAndPosition) {
    headless::start_text("move 17 401\ndown\nrclick 639 479\n");
    dos::MouseRegs r = call(3);
    EXPECT_EQ(r.bx, 0);
    EXPECT_EQ(r.cx, 17);
    EXPECT_EQ(r.dx, 401);
    EXPECT_EQ(call(3).bx, 1);  // left down
    r = call(3);               // moved, left still down
    EXPECT_EQ(r.cx, 639);
    EXPECT_EQ(r.dx, 479);
    EXPECT_EQ(call(3).bx, 3);  // both down: any nonzero is a press
    EXPECT_EQ(call(3).bx, 1);  // right up again
    // Left held down for ever: the wait for its release never ends.
    EXPECT_THROW(for (int i = 0; i <= headless::IDLE_POLLS; ++i) call(3), dos::ProgramEnd);
}

}  // namespace
