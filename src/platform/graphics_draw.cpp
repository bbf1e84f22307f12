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
        detail::draw_line(x1, y1, x2, y2, c, graphics.write_mode);
    }
}

namespace {

// The midpoint circle's x in row dy of its first octant (x >= dy >= 0): of x
// and x - 1 it takes x while the midpoint x - 1/2 lies inside the circle,
// which makes x the largest with x (x - 1) + dy^2 < r^2. Worked out for each
// row on its own, so that a circle visits only the rows it can show.
long long octant_x(long long r, long long dy) {
    if (dy == 0) return r;
    const long long room = r * r - dy * dy;  // r < 2^31, so r^2 < 2^62
    if (room <= 0) return 0;                 // past the octant
    auto x = static_cast<long long>(std::sqrt(static_cast<double>(room))) + 1;
    while (x * (x - 1) >= room) --x;
    while ((x + 1) * x < room) ++x;
    return x;
}

}  // namespace

// Midpoint circle, one pixel wide, square pixels; always drawn in copy mode.
// Each row dy of the first octant gives eight pixels, (x +- px, y +- dy) and
// (x +- dy, y +- px). Only the rows dy whose pixels can be on the screen are
// visited: those that put y +- dy within the screen's rows or x +- dy within
// its columns, at most 2 x 480 + 2 x 640 whatever the radius.
void circle(int x, int y, int radius) {
    touch();
    if (radius < 0) return;
    const auto c = static_cast<std::uint8_t>(graphics.colour);
    const long long cx = x, cy = y, r = radius;
    auto plot_row = [&](long long dy) {
        const long long px = octant_x(r, dy);
        if (px < dy) return false;
        const long long xs[8] = {px, dy, -dy, -px, -px, -dy, dy, px};
        const long long ys[8] = {dy, px, px, dy, -dy, -px, -px, -dy};
        for (int i = 0; i < 8; ++i) detail::plot(cx + xs[i], cy + ys[i], c, COPY_PUT);
        return true;
    };
    // dy ranges that reach the screen: y + dy, y - dy, x + dy, x - dy.
    const std::pair<long long, long long> reach[4] = {
        {-cy, SCREEN_HEIGHT - 1 - cy},
        {cy - (SCREEN_HEIGHT - 1), cy},
        {-cx, SCREEN_WIDTH - 1 - cx},
        {cx - (SCREEN_WIDTH - 1), cx},
    };
    for (const auto& [lo, hi] : reach) {
        for (long long dy = std::max(lo, 0LL); dy <= std::min(hi, r); ++dy) {
            if (!plot_row(dy)) break;
        }
    }
}

// Point i of a polygon's list of count (x, y) pairs; counted in size_t, as
// 2 x count may pass the int range.
static int point_x(const int* points, int i) {
    return points[2 * static_cast<std::size_t>(i)];
}
static int point_y(const int* points, int i) {
    return points[2 * static_cast<std::size_t>(i) + 1];
}

// Connected lines through the points. In exclusive-or mode every pixel of
// the figure is toggled once, however its lines meet or cross, so the
// outline looks whole and a second drawing takes it away again.
static void polyline(int count, const int* points, std::uint8_t colour, int mode) {
    if (count < 1 || points == nullptr) return;
    auto each_line = [&](auto put) {
        if (count == 1) {
            const int x = point_x(points, 0), y = point_y(points, 0);
            detail::line_pixels(x, y, x, y, put);
        }
        for (int i = 0; i + 1 < count; ++i) {
            detail::line_pixels(point_x(points, i), point_y(points, i), point_x(points, i + 1),
                                point_y(points, i + 1), put);
        }
    };
    if (mode != XOR_PUT) {
        each_line([&](long long x, long long y) { detail::plot(x, y, colour, mode); });
        return;
    }
    std::vector<int> pixels;
    each_line([&](long long x, long long y) {
        pixels.push_back(static_cast<int>(y * SCREEN_WIDTH + x));
    });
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
    int ymin = point_y(points, 0), ymax = ymin;
    for (int i = 1; i < count; ++i) {
        ymin = std::min(ymin, point_y(points, i));
        ymax = std::max(ymax, point_y(points, i));
    }
    ymin = std::max(ymin, 0);
    ymax = std::min(ymax, SCREEN_HEIGHT - 1);
    const std::uint8_t fill = detail::fill_colour();
    std::vector<double> crossings;
    for (int y = ymin; y <= ymax; ++y) {
        crossings.clear();
        for (int i = 0; i < count; ++i) {
            const int j = i + 1 < count ? i + 1 : 0;
            const double xa = point_x(points, i), ya = point_y(points, i);
            const double xb = point_x(points, j), yb = point_y(points, j);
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
        const int j = i + 1 < count ? i + 1 : 0;
        detail::draw_line(point_x(points, i), point_y(points, i), point_x(points, j),
                          point_y(points, j), c, COPY_PUT);
    }
}

}  // namespace bgi
