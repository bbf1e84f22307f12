// The game pad's arithmetic: the stick's speed curve, its moves (a slow
// nudge of a pixel, a fast sweep, the screen's edges), and the d-pad's steps
// over the board and through an open pull-down.
#include <gtest/gtest.h>

#include "platform/input/pad.h"
#include "platform/keyboard.h"
#include "platform/pointer_hints.h"

namespace {

using namespace input;

TEST(PadStick, SpeedRisesWithDeflectionPastTheDeadZone) {
    struct Case {
        int deflection;
        double speed;
    };
    const Case cases[] = {
        {0, 0.0},
        {PAD_DEAD_ZONE, 0.0},
        {-PAD_DEAD_ZONE, 0.0},
        {PAD_DEAD_ZONE + 1, PAD_SLOWEST},
        {32767, PAD_FASTEST},
        {-32768, -PAD_FASTEST},
        {(PAD_DEAD_ZONE + 32767) / 2, PAD_SLOWEST + (PAD_FASTEST - PAD_SLOWEST) / 4},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(stick_speed(c.deflection), c.speed, 0.5) << c.deflection;
    double last = 0.0;
    for (int d = 0; d <= 32767; d += 97) {
        EXPECT_GE(stick_speed(d), last) << d;
        EXPECT_EQ(stick_speed(-d), -stick_speed(d));
        last = stick_speed(d);
    }
}

TEST(PadStick, ANudgeMovesOnePixelAndAFullPushCrossesTheBoard) {
    PadMotion slow;
    slow.x_axis = PAD_DEAD_ZONE + 200;
    int x = 100, y = 100;
    for (int frame = 0; frame < 4; ++frame) pad_move(slow, 16, x, y);  // 64 ms: under a pixel
    EXPECT_EQ(x, 100);
    for (int frame = 0; frame < 2; ++frame) pad_move(slow, 16, x, y);  // 96 ms: one pixel
    EXPECT_EQ(x, 101);
    EXPECT_EQ(y, 100);

    PadMotion fast;
    fast.x_axis = 32767;
    fast.y_axis = -32768;
    x = 10;
    y = 470;
    for (int frame = 0; frame < 30; ++frame) pad_move(fast, 16, x, y);  // about half a second
    EXPECT_GT(x, 550);
    EXPECT_EQ(y, 0);  // held at the screen's edge
    for (int frame = 0; frame < 30; ++frame) pad_move(fast, 16, x, y);
    EXPECT_EQ(x, 639);

    // Let go: no leftover fraction moves it later.
    PadMotion released = slow;
    released.x_axis = 0;
    pad_move(released, 16, x, y);
    EXPECT_FALSE(pad_moving(released));
    EXPECT_TRUE(pad_moving(slow));
}

TEST(PadStick, APushFromRestMovesFromThenOn) {
    PadMotion m;
    int x = 100, y = 100;
    pad_stick(m, 32767, 0, 5000);  // after resting since 0 ms
    pad_follow(m, 5000, x, y);
    EXPECT_EQ(x, 100);  // the rest before the push moves nothing
    pad_follow(m, 5050, x, y);
    EXPECT_EQ(x, 160);  // 50 ms at 1200 pixels a second
    pad_stick(m, 0, 0, 5060);
    pad_follow(m, 6000, x, y);
    EXPECT_EQ(x, 160);              // let go
    pad_stick(m, -40000, 0, 7000);  // beyond the axis's range: held at its end
    pad_follow(m, 7050, x, y);
    EXPECT_EQ(x, 100);
}

TEST(PadStick, ABusyPauseMovesNoFurtherThanAFrameOrTwo) {
    PadMotion fast;
    fast.x_axis = 32767;
    int x = 0, y = 0;
    pad_move(fast, 5000, x, y);
    EXPECT_EQ(x, 120);  // 100 ms at 1200 pixels a second
}

class PadStepTest : public testing::Test {
protected:
    void SetUp() override {
        dos::pointer_hints = dos::PointerHints{};
        dos::pointer_hint_board(10, 60, 45, 50, 12, 8);
    }
    void TearDown() override { dos::pointer_hints = dos::PointerHints{}; }
};

TEST_F(PadStepTest, TheDPadGoesFromCellCentreToCellCentre) {
    struct Case {
        int x, y;
        PadDirection direction;
        int to_x, to_y;
    };
    const Case cases[] = {
        {32, 85, PAD_RIGHT, 77, 85},   // cell (0, 0) to (1, 0)
        {40, 100, PAD_DOWN, 32, 135},  // anywhere in a cell: to the next one's centre
        {32, 85, PAD_LEFT, 32, 85},    // the board's edge holds it
        {32, 85, PAD_UP, 32, 85},
        {527, 435, PAD_RIGHT, 527, 435},  // the last cell
        {527, 435, PAD_DOWN, 527, 435},
        {320, 10, PAD_DOWN, 302, 85},    // from the menu bar to the nearest cell
        {600, 300, PAD_LEFT, 527, 285},  // from the side panel to the nearest cell
        {5, 470, PAD_UP, 32, 435},
    };
    for (const Case& c : cases) {
        int x = c.x, y = c.y;
        pad_step(c.direction, x, y);
        EXPECT_EQ(x, c.to_x) << c.x << "," << c.y << " dir " << c.direction;
        EXPECT_EQ(y, c.to_y) << c.x << "," << c.y << " dir " << c.direction;
    }
}

TEST_F(PadStepTest, InAnOpenPullDownItStepsARow) {
    dos::pointer_hint_pulldown(60, 22, 260, 22 + 8 * 21, 21);
    int x = 400, y = 300;  // outside the pull-down: down goes to the first row
    pad_step(PAD_DOWN, x, y);
    EXPECT_EQ(x, 75);
    EXPECT_EQ(y, 32);
    pad_step(PAD_DOWN, x, y);
    EXPECT_EQ(y, 53);
    pad_step(PAD_LEFT, x, y);  // sideways: stays
    EXPECT_EQ(x, 75);
    EXPECT_EQ(y, 53);
    for (int i = 0; i < 20; ++i) pad_step(PAD_DOWN, x, y);
    EXPECT_EQ(y, 22 + 7 * 21 + 10);  // the last row holds it
    x = 400;
    pad_step(PAD_UP, x, y);  // outside again: up goes to the last row
    EXPECT_EQ(x, 75);
    EXPECT_EQ(y, 22 + 7 * 21 + 10);
    dos::pointer_hint_pulldown_closed();
    pad_step(PAD_DOWN, x, y);  // closed: the board again, from cell (1, 2) to (1, 3)
    EXPECT_EQ(x, 77);
    EXPECT_EQ(y, 235);
}

TEST_F(PadStepTest, ButtonsAreTheLeftButtonEscAndTheGameMenu) {
    dos::key_buffer = dos::KeyBuffer{};
    dos::pointer_hint_menu_title(72, 10);
    ButtonQueue buttons;
    int x = 300, y = 200;
    pad_button(PAD_A, true, x, y, buttons);
    pad_button(PAD_A, false, x, y, buttons);
    EXPECT_EQ(button_read(buttons, 0, 0).buttons, 1u);
    const ButtonRead up = button_read(buttons, 0, 0);
    EXPECT_EQ(up.buttons, 0u);
    EXPECT_EQ(up.x, 300);  // where the pointer was

    pad_button(PAD_B, true, x, y, buttons);
    pad_button(PAD_B, false, x, y, buttons);
    pad_button(PAD_BACK, true, x, y, buttons);
    EXPECT_EQ(dos::key_buffer_pop(), 27);
    EXPECT_EQ(dos::key_buffer_pop(), 27);
    EXPECT_TRUE(dos::key_buffer_empty());

    pad_button(PAD_START, true, x, y, buttons);  // a click on the title
    EXPECT_EQ(x, 72);
    EXPECT_EQ(y, 10);
    const ButtonRead press = button_read(buttons, 0, 0);
    EXPECT_EQ(press.buttons, 1u);
    EXPECT_EQ(press.x, 72);
    EXPECT_EQ(button_read(buttons, 0, 0).buttons, 0u);

    pad_button(PAD_DPAD_DOWN, true, x, y, buttons);  // from the menu bar to a cell
    EXPECT_EQ(x, 77);
    EXPECT_EQ(y, 85);
    pad_button(PAD_DPAD_DOWN, false, x, y, buttons);
    pad_button(PAD_OTHER, true, x, y, buttons);
    EXPECT_EQ(y, 85);
    EXPECT_FALSE(button_changes_waiting(buttons));
    EXPECT_TRUE(dos::key_buffer_empty());
}

}  // namespace
