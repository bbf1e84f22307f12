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

using Screen = std::vector<std::uint8_t>;

inline Screen screen_copy() {
    const std::uint8_t* p = bgi::screen_pixels();
    return Screen(p, p + bgi::SCREEN_WIDTH * bgi::SCREEN_HEIGHT);
}

// Equal screens, or where the first difference lies and how many pixels differ.
inline testing::AssertionResult same_screen(const Screen& actual, const Screen& expected) {
    int differ = 0;
    std::size_t first = 0;
    for (std::size_t i = actual.size(); i-- > 0;) {
        if (actual[i] != expected[i]) {
            ++differ;
            first = i;
        }
    }
    if (differ == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << differ << " pixels differ, the first at (" << first % bgi::SCREEN_WIDTH << ", "
           << first / bgi::SCREEN_WIDTH << "): " << int{actual[first]} << " instead of "
           << int{expected[first]};
}

inline int pixel(int x, int y) {
    return bgi::screen_pixels()[y * bgi::SCREEN_WIDTH + x];
}

// Counts the pixels of colour in the rectangle (inclusive corners).
inline int count_colour(int left, int top, int right, int bottom, int colour) {
    int n = 0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) n += pixel(x, y) == colour;
    }
    return n;
}

// A busy picture in all 16 colours, so any pixel put back wrongly shows.
inline void paint_pattern() {
    for (int y = 0; y < bgi::SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < bgi::SCREEN_WIDTH; ++x)
            bgi::putpixel(x, y, (x * 7 + y * 3 + x / 5) % 16);
    }
}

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
