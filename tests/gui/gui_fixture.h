// What every toolkit test starts from: the headless backend fed a script, a
// fresh 640 x 480 screen in graphics mode, and the toolkit's tables empty.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "gui/gui.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "support/reference_screen.h"
#include "support/test_screen.h"

class GuiTest : public testing::Test {
protected:
    void SetUp() override { start(""); }

    // Restarts the backend with script as its input, and graphics with it.
    static void start(std::string_view script) {
        headless::start_text(script);
        gui_reset_for_tests();
        ASSERT_TRUE(headless::start_graphics());
        bgi::settextstyle(bgi::SMALL_FONT, bgi::HORIZ_DIR, 6);
    }
};
