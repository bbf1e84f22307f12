// Start-up of graphics and the pointer: the banner, the VGA requirement, the
// emptied button table and the pointer driver's answers.
#include <algorithm>
#include <string>

#include "gui_fixture.h"
#include "platform/dos.h"

namespace {

// Runs gui_start and the mouse calls against a scripted backend. SetUp has already entered
// graphics, so the tests of gui_start first restart the script and reset bgi, then dirty the
// button table so that an empty one afterwards proves it was cleared. The pointer tests read their
// events one poll at a time from the script given to start.
class StartTest : public GuiTest {
protected:
    // Leaves every slot looking used, as an earlier run of the toolkit would.
    static void dirty_button_table() {
        for (ButtonSlot& slot : button_table) slot.flags = BUTTON_IN_USE | BUTTON_SHOWN;
    }
    static bool button_table_empty() {
        // Empty means no flag at all, not just a cleared BUTTON_IN_USE.
        for (const ButtonSlot& slot : button_table) {
            if (slot.flags != 0) return false;
        }
        return true;
    }
};

TEST_F(StartTest, EntersGraphicsAfterTheBanner) {
    headless::start_text("");
    bgi::reset_for_tests();
    dirty_button_table();
    // Capturing covers gui_start alone, so the text compared below is exactly what it printed.
    testing::internal::CaptureStdout();
    const int result = gui_start();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(bgi::graphics_active());
    EXPECT_EQ(out, "Fenjo version 2.1--Nice to meet you.\nExamining your graphics device...\n");
    EXPECT_TRUE(button_table_empty());
    EXPECT_EQ(bgi::getmaxx(), 639);
    EXPECT_EQ(bgi::getmaxy(), 479);
}

TEST_F(StartTest, NoVgaRefusesAfterTheBannerAndStillEmptiesTheButtons) {
    headless::start_text("novga\n");
    bgi::reset_for_tests();
    dirty_button_table();
    testing::internal::CaptureStdout();
    const int result = gui_start();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, -1);
    EXPECT_FALSE(bgi::graphics_active());
    EXPECT_EQ(out, "Fenjo version 2.1--Nice to meet you.\nExamining your graphics device...\n");
    EXPECT_TRUE(button_table_empty());
}

TEST_F(StartTest, MouseResetAnswersTheDriver) {
    start("");
    // -1 means that a driver answered and 0 that there is none, so the result has to be tested
    // against 0, not for being negative as an error.
    EXPECT_EQ(mouse_reset(), -1);
    start("nomouse\n");
    EXPECT_EQ(mouse_reset(), 0);
}

TEST_F(StartTest, ShowsInARowAreUndoneByOneHide) {
    start("");
    mouse_reset();
    EXPECT_LT(dos::mouse_visibility_level(), 0);  // hidden after a reset
    mouse_show();
    // Level 0 is visible and below 0 is hidden. Repeated shows stay at 0 instead of counting up,
    // so one hide is enough.
    EXPECT_EQ(dos::mouse_visibility_level(), 0);
    mouse_show();
    mouse_show();
    EXPECT_EQ(dos::mouse_visibility_level(), 0);
    mouse_hide();
    EXPECT_LT(dos::mouse_visibility_level(), 0);
}

TEST_F(StartTest, PollReportsButtonsAndPosition) {
    start("move 123 456\ndown\nup\n");
    // Starting values no poll would report: a 123 and 456 can only have come from mouse_poll.
    std::int16_t x = -1;
    std::int16_t y = -1;
    int buttons = 0;
    // The press arrives within a few polls; the position comes with it.
    for (int i = 0; i < 10 && buttons == 0; ++i) buttons = mouse_poll(x, y);
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(x, 123);
    EXPECT_EQ(y, 456);
    EXPECT_EQ(mouse_poll(x, y), 0);
    EXPECT_EQ(x, 123);
    EXPECT_EQ(y, 456);
}

TEST_F(StartTest, PollReportsTwoButtonsAtOnce) {
    start("move 10 20\ndown\nrclick 10 20\nup\n");
    std::int16_t x = 0;
    std::int16_t y = 0;
    int most = 0;
    while (!headless::script_done()) most = std::max(most, static_cast<int>(mouse_poll(x, y)));
    // The buttons are bits, left 1 and right 2. Either alone gives at most 2, so 3 needs both held
    // in the same poll.
    EXPECT_EQ(most, 3);
}

}  // namespace
