// Shared by the graphics tests: a fixture that starts graphics afresh on the
// stand-in backend, and helpers to look at the screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "platform/graphics.h"
#include "test_backend.h"

class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        bgi::reset_for_tests();
        test_backend = TestBackend{};
        bgi::registerbgidriver(bgi::egavga_driver);
        bgi::registerbgifont(bgi::small_font);
        bgi::registerbgifont(bgi::triplex_font);
        int driver = bgi::DETECT, mode = 0;
        bgi::initgraph(&driver, &mode, "");
        ASSERT_EQ(bgi::graphresult(), bgi::grOk);
    }
};

using Pixel = std::pair<int, int>;
using PixelMap = std::map<Pixel, int>;  // (x, y) -> colour, for pixels that are not 0

inline std::vector<std::uint8_t> screen_copy() {
    const std::uint8_t* p = bgi::screen_pixels();
    return {p, p + bgi::SCREEN_WIDTH * bgi::SCREEN_HEIGHT};
}

inline PixelMap lit_pixels() {
    PixelMap m;
    const std::uint8_t* p = bgi::screen_pixels();
    for (int y = 0; y < bgi::SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < bgi::SCREEN_WIDTH; ++x) {
            if (p[y * bgi::SCREEN_WIDTH + x]) m[{x, y}] = p[y * bgi::SCREEN_WIDTH + x];
        }
    }
    return m;
}

// What a figure drawn fully on screen looks like when moved by (dx, dy) and
// cut to the screen.
inline PixelMap shifted_and_clipped(const PixelMap& m, int dx, int dy) {
    PixelMap out;
    for (const auto& [p, c] : m) {
        const int x = p.first + dx, y = p.second + dy;
        if (x >= 0 && x < bgi::SCREEN_WIDTH && y >= 0 && y < bgi::SCREEN_HEIGHT) out[{x, y}] = c;
    }
    return out;
}

// Fills the screen with a fixed pseudo-random mix of all 16 colours.
inline void noisy_screen(unsigned seed = 1) {
    std::mt19937 gen(seed);
    for (int y = 0; y < bgi::SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < bgi::SCREEN_WIDTH; ++x)
            bgi::putpixel(x, y, static_cast<int>(gen() % 16));
    }
}
