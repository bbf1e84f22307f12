// What the graphics files share among themselves: the one drawing state with
// the screen memory, and the clipped pixel, span and line helpers.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "platform/graphics.h"

namespace bgi {

struct LinkedDriver {
    int number;
};
struct LinkedFont {
    int number;
};

struct GraphicsState {
    std::array<std::uint8_t, SCREEN_WIDTH * SCREEN_HEIGHT> screen{};
    std::uint32_t generation = 0;
    bool driver_registered = false;
    bool triplex_registered = false;
    bool small_registered = false;
    bool active = false;  // between initgraph and closegraph
    int result = grOk;

    int colour = WHITE;
    int fill_pattern = SOLID_FILL;
    int fill_colour = WHITE;
    int line_style = SOLID_LINE;
    unsigned line_pattern = 0xFFFF;
    int line_thickness = NORM_WIDTH;
    int write_mode = COPY_PUT;
    int font = DEFAULT_FONT;
    int text_direction = HORIZ_DIR;
    int text_size = 1;
};
extern GraphicsState graphics;

namespace detail {

// Back to the drawing defaults of a fresh initgraph; the screen is untouched.
void default_drawing_state();

// Pixels between the text position and the capital line in the current font
// and size (0 for the bitmap font). Tests measure where text sits with it.
int text_top_room();

inline void touch() {
    ++graphics.generation;
}

inline std::uint8_t* row(int y) {
    return graphics.screen.data() + y * SCREEN_WIDTH;
}

inline bool on_screen(long long x, long long y) {
    return x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT;
}

// One pixel in copy or exclusive-or mode; off-screen pixels are dropped.
inline void plot(long long x, long long y, std::uint8_t colour, int mode) {
    if (!on_screen(x, y)) return;
    std::uint8_t& p = graphics.screen[y * SCREEN_WIDTH + x];
    p = mode == XOR_PUT ? static_cast<std::uint8_t>(p ^ colour) : colour;
}

// The pixels x0..x1 of row y, clipped.
void span(long long x0, long long x1, long long y, std::uint8_t colour, int mode);

// Calls put(x, y) for each pixel of the line from (x1, y1) to (x2, y2) that
// is on the screen, both end points included. The line steps along its longer axis from the end
// that lies lower on it, whichever end comes first, so that it lights the same pixels both ways;
// the other coordinate of each step is the exact one rounded half up, away from that end. Only the
// steps within the screen's extent along the longer axis are walked, at most 640 however far the
// end points lie. A line may be as long as between any two int points (2^32 - 1 steps).
template <typename Put>
void line_pixels(long long x1, long long y1, long long x2, long long y2, Put put) {
    const bool x_major = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
    // a: the coordinate along the longer axis, b: the other one.
    long long a1 = x_major ? x1 : y1, b1 = x_major ? y1 : x1;
    long long a2 = x_major ? x2 : y2, b2 = x_major ? y2 : x2;
    if (a1 > a2) {
        std::swap(a1, a2);
        std::swap(b1, b2);
    }
    const long long n = a2 - a1;                 // steps
    const long long rise = std::llabs(b2 - b1);  // 0..n
    const long long b_step = b2 < b1 ? -1 : 1;
    if (n == 0) {
        if (on_screen(x1, y1)) put(x1, y1);
        return;
    }
    // The steps whose a lies on the screen.
    const long long a_last = (x_major ? SCREEN_WIDTH : SCREEN_HEIGHT) - 1;
    const long long k0 = std::max(0LL, -a1);
    const long long k1 = std::min(n, a_last - a1);
    if (k0 > k1) return;

    // Step k moves b by floor((2 k rise + n) / 2n), kept as that quotient
    // and its remainder; k0 x rise is below 2^64.
    const unsigned long long product =
        static_cast<unsigned long long>(k0) * static_cast<unsigned long long>(rise);
    long long offset = static_cast<long long>(product / static_cast<unsigned long long>(n));
    long long rem = 2 * static_cast<long long>(product % static_cast<unsigned long long>(n)) + n;
    if (rem >= 2 * n) {
        rem -= 2 * n;
        ++offset;
    }
    for (long long k = k0; k <= k1; ++k) {
        const long long a = a1 + k, b = b1 + b_step * offset;
        const long long x = x_major ? a : b, y = x_major ? b : a;
        if (on_screen(x, y)) put(x, y);
        rem += 2 * rise;
        if (rem >= 2 * n) {
            rem -= 2 * n;
            ++offset;
        }
    }
}

inline void draw_line(long long x1, long long y1, long long x2, long long y2, std::uint8_t colour,
                      int mode) {
    line_pixels(x1, y1, x2, y2, [&](long long x, long long y) { plot(x, y, colour, mode); });
}

// The colour that bar and fillpoly fill with.
inline std::uint8_t fill_colour() {
    return graphics.fill_pattern == EMPTY_FILL ? 0
                                               : static_cast<std::uint8_t>(graphics.fill_colour);
}

}  // namespace detail
}  // namespace bgi
