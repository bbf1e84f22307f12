// Looking at the in-memory screen in tests: a copy of it, one pixel, the
// pixels of a colour in a rectangle, a busy pattern, and a comparison that
// says where two screens differ.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/graphics.h"
#include "support/point.h"

using Screen = std::vector<std::uint8_t>;

inline Screen screen_copy() {
    const std::uint8_t* p = bgi::screen_pixels();
    return Screen(p, p + bgi::SCREEN_WIDTH * bgi::SCREEN_HEIGHT);
}

inline int pixel(int x, int y) {
    return bgi::screen_pixels()[y * bgi::SCREEN_WIDTH + x];
}
inline int pixel(Point p) {
    return pixel(p.x, p.y);
}

// Pixels of colour in the rectangle (inclusive corners).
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
