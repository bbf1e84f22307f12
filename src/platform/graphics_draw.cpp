// The drawing primitives: pixels, bars, rectangles, lines, circles and
// polygons, each clipped to the screen.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/graphics_internal.h"

namespace bgi {
namespace detail {

void span(long long x0, long long x1, long long y, std::uint8_t colour, int mode) {
    if (y < 0 || y >= SCREEN_HEIGHT) return;
    if (x0 > x1) std::swap(x0, x1);
    x0 = std::max(x0, 0LL);
    x1 = std::min(x1, static_cast<long long>(SCREEN_WIDTH - 1));
    if (x0 > x1) return;
    std::uint8_t* p = row(static_cast<int>(y)) + x0;
    const auto n = static_cast<std::size_t>(x1 - x0 + 1);
    if (mode == XOR_PUT) {
        for (std::size_t i = 0; i < n; ++i) p[i] ^= colour;
    } else {
        std::memset(p, colour, n);
    }
}

}  // namespace detail

using detail::touch;

void putpixel(int x, int y, int colour) {
    detail::plot(x, y, static_cast<std::uint8_t>(colour & 15), COPY_PUT);
    touch();
}

int getpixel(int x, int y) {
    return detail::on_screen(x, y) ? graphics.screen[y * SCREEN_WIDTH + x] : 0;
}

void bar(int left, int top, int right, int bottom) {
    touch();
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, SCREEN_WIDTH - 1);
    bottom = std::min(bottom, SCREEN_HEIGHT - 1);
    if (left > right || top > bottom) return;
    const std::uint8_t c = detail::fill_colour();
    const auto n = static_cast<std::size_t>(right - left + 1);
    if (n == SCREEN_WIDTH) {  // whole rows lie back to back
        std::memset(detail::row(top), c, n * static_cast<std::size_t>(bottom - top + 1));
        return;
    }
    for (int y = top; y <= bottom; ++y) std::memset(detail::row(y) + left, c, n);
}

// Every outline pixel is touched exactly once, so an exclusive-or rectangle
// drawn twice leaves no trace.
void rectangle(int left, int top, int right, int bottom) {
    touch();
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const auto c = static_cast<std::uint8_t>(graphics.colour);
    const int mode = graphics.write_mode;
    detail::span(left, right, top, c, mode);
    if (bottom == top) return;
    detail::span(left, right, bottom, c, mode);
    const int y0 = std::max(top + 1, 0);
    const int y1 = std::min(bottom - 1, SCREEN_HEIGHT - 1);
    for (int y = y0; y <= y1; ++y) {
        detail::plot(left, y, c, mode);
        if (right != left) detail::plot(right, y, c, mode);
    }
}

void line(int x1, int y1, int x2, int y2) {
    touch();
    const auto c = static_cast<std::uint8_t>(graphics.colour);
    if (y1 == y2) {
        detail::span(x1, x2, y1, c, graphics.write_mode);
    } else {
        detail::draw_line(x1, y1, x2, y2, c, graphics.write_mode, false, false);
    }
}

// Midpoint circle, one pixel wide, square pixels; always drawn in copy mode.
void circle(int x, int y, int radius) {
    touch();
    if (radius < 0) return;
    // Nothing to walk when the circle misses the screen or rings it.
    const long long cx = x, cy = y, r = radius;
    if (cx + r < 0 || cx - r >= SCREEN_WIDTH || cy + r < 0 || cy - r >= SCREEN_HEIGHT) return;
    const double far_x = static_cast<double>(std::max(cx, SCREEN_WIDTH - 1 - cx)) + 1;
    const double far_y = static_cast<double>(std::max(cy, SCREEN_HEIGHT - 1 - cy)) + 1;
    if (far_x * far_x + far_y * far_y < static_cast<double>(r - 1) * static_cast<double>(r - 1)) {
        return;
    }
    const auto c = static_cast<std::uint8_t>(graphics.colour);
    long long px = radius, py = 0, err = 1 - static_cast<long long>(radius);
    while (px >= py) {
        const long long xs[8] = {px, py, -py, -px, -px, -py, py, px};
        const long long ys[8] = {py, px, px, py, -py, -px, -px, -py};
        for (int i = 0; i < 8; ++i) detail::plot(x + xs[i], y + ys[i], c, COPY_PUT);
        ++py;
        if (err < 0) {
            err += 2 * py + 1;
        } else {
            --px;
            err += 2 * (py - px) + 1;
        }
    }
}

// Connected lines through the points. In exclusive-or mode every pixel of
// the figure is toggled once, however its lines meet or cross, so the
// outline looks whole and a second drawing takes it away again.
static void polyline(int count, const int* points, std::uint8_t colour, int mode) {
    if (count < 1 || points == nullptr) return;
    if (mode != XOR_PUT) {
        for (int i = 0; i + 1 < count; ++i) {
            const int* a = points + 2 * i;
            detail::draw_line(a[0], a[1], a[2], a[3], colour, mode, false, false);
        }
        if (count == 1) detail::plot(points[0], points[1], colour, mode);
        return;
    }
    std::vector<int> pixels;
    auto collect = [&](long long x, long long y) {
        pixels.push_back(static_cast<int>(y * SCREEN_WIDTH + x));
    };
    if (count == 1)
        detail::line_pixels(points[0], points[1], points[0], points[1], false, false, collect);
    for (int i = 0; i + 1 < count; ++i) {
        const int* a = points + 2 * i;
        detail::line_pixels(a[0], a[1], a[2], a[3], false, false, collect);
    }
    std::sort(pixels.begin(), pixels.end());
    pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
    for (int p : pixels) graphics.screen[p] ^= colour;
}

void drawpoly(int count, const int* points) {
    touch();
    polyline(count, points, static_cast<std::uint8_t>(graphics.colour), graphics.write_mode);
}

// Scanline fill by the even-odd rule, sampling at pixel centres, then the
// closed outline in the drawing colour.
void fillpoly(int count, const int* points) {
    touch();
    if (count < 1 || points == nullptr) return;
    int ymin = points[1], ymax = points[1];
    for (int i = 1; i < count; ++i) {
        ymin = std::min(ymin, points[2 * i + 1]);
        ymax = std::max(ymax, points[2 * i + 1]);
    }
    ymin = std::max(ymin, 0);
    ymax = std::min(ymax, SCREEN_HEIGHT - 1);
    const std::uint8_t fill = detail::fill_colour();
    std::vector<double> crossings;
    for (int y = ymin; y <= ymax; ++y) {
        crossings.clear();
        for (int i = 0; i < count; ++i) {
            const int j = (i + 1) % count;
            const double xa = points[2 * i], ya = points[2 * i + 1];
            const double xb = points[2 * j], yb = points[2 * j + 1];
            if ((ya <= y && y < yb) || (yb <= y && y < ya)) {
                crossings.push_back(xa + (y - ya) * (xb - xa) / (yb - ya));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
            const auto x0 = static_cast<long long>(std::ceil(crossings[k]));
            const auto x1 = static_cast<long long>(std::floor(crossings[k + 1]));
            if (x0 <= x1) detail::span(x0, x1, y, fill, COPY_PUT);
        }
    }
    const auto c = static_cast<std::uint8_t>(graphics.colour);
    for (int i = 0; i < count; ++i) {
        const int j = (i + 1) % count;
        detail::draw_line(points[2 * i], points[2 * i + 1], points[2 * j], points[2 * j + 1], c,
                          COPY_PUT, false, false);
    }
}

}  // namespace bgi
