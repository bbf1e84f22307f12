// What the graphics files share among themselves: the one drawing state with
// the screen memory, and the clipped pixel, span and line helpers.
#pragma once

#include <array>
#include <cstdint>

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

// Calls put(x, y) for each pixel of a line with both end points, unless
// skip_first / skip_last leave one out, only for pixels on the screen. Steps
// along the major axis; the minor coordinate of step k is the exact one
// rounded half up, so clipping starts at the first visible step without
// walking the invisible part.
template <typename Put>
void line_pixels(long long x1, long long y1, long long x2, long long y2, bool skip_first,
                 bool skip_last, Put put) {
    const long long dx = x2 - x1, dy = y2 - y1;
    const long long adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const bool x_major = adx >= ady;
    const long long n = x_major ? adx : ady;      // steps
    const long long minor = x_major ? ady : adx;  // growth of the minor axis
    const long long major_start = x_major ? x1 : y1;
    const long long minor_start = x_major ? y1 : x1;
    const int major_step = (x_major ? dx : dy) < 0 ? -1 : 1;
    const int minor_step = (x_major ? dy : dx) < 0 ? -1 : 1;
    const long long major_limit = x_major ? SCREEN_WIDTH - 1 : SCREEN_HEIGHT - 1;

    if (n == 0) {
        if (!skip_first && !skip_last && on_screen(x1, y1)) put(x1, y1);
        return;
    }
    long long k0 = skip_first ? 1 : 0;
    long long k1 = skip_last ? n - 1 : n;
    if (major_step > 0) {
        k0 = k0 > -major_start ? k0 : -major_start;
        k1 = k1 < major_limit - major_start ? k1 : major_limit - major_start;
    } else {
        k0 = k0 > major_start - major_limit ? k0 : major_start - major_limit;
        k1 = k1 < major_start ? k1 : major_start;
    }
    if (k0 > k1) return;

    const long long den = 2 * n;
    const long long num = 2 * k0 * minor + n;
    long long offset = num / den;
    long long rem = num % den;
    for (long long k = k0; k <= k1; ++k) {
        const long long a = major_start + major_step * k;
        const long long b = minor_start + minor_step * offset;
        const long long x = x_major ? a : b, y = x_major ? b : a;
        if (on_screen(x, y)) put(x, y);
        rem += 2 * minor;
        if (rem >= den) {
            rem -= den;
            ++offset;
        }
    }
}

inline void draw_line(long long x1, long long y1, long long x2, long long y2, std::uint8_t colour,
                      int mode, bool skip_first, bool skip_last) {
    line_pixels(x1, y1, x2, y2, skip_first, skip_last,
                [&](long long x, long long y) { plot(x, y, colour, mode); });
}

// The colour that bar and fillpoly fill with.
inline std::uint8_t fill_colour() {
    return graphics.fill_pattern == EMPTY_FILL ? 0
                                               : static_cast<std::uint8_t>(graphics.fill_colour);
}

}  // namespace detail
}  // namespace bgi
