// The fill scaling: per-axis tables of which picture pixels make a target
// pixel and in what shares, then each target row as one or two picture rows
// blended, each of those one or two pixels blended.
#include "platform/present/fill_scale.h"

#include <algorithm>
#include <cstring>

namespace present {

namespace {

constexpr std::uint32_t OPAQUE = 0xFF000000u;

// p weighted w / 256, q the rest, two channels at a time.
inline std::uint32_t blend(std::uint32_t p, std::uint32_t q, std::uint32_t w) {
    if (w >= 256 || p == q) return p;
    const std::uint32_t v = 256 - w;
    const std::uint32_t rb = (((p & 0xFF00FFu) * w + (q & 0xFF00FFu) * v) >> 8) & 0xFF00FFu;
    const std::uint32_t g = (((p & 0x00FF00u) * w + (q & 0x00FF00u) * v) >> 8) & 0x00FF00u;
    return rb | g;
}

// The tables for the last box's sizes, kept between frames.
FillAxis columns, rows;

// One picture row widened to target columns x0..x1.
void widen_row(const std::uint32_t* in, const FillAxis& a, int x0, int x1, int last,
               std::uint32_t* out) {
    for (int x = x0; x < x1; ++x) {
        const int s = a.source[static_cast<std::size_t>(x)];
        out[x] = blend(in[s], in[std::min(s + 1, last)], a.weight[static_cast<std::size_t>(x)]);
    }
}

// The first target pixel of n that shows picture pixel s, and the one after
// the last, for picture pixels s0..s1 - 1.
void target_span(const FillAxis& a, int s0, int s1, int& o0, int& o1) {
    o0 = 0;
    while (o0 < a.n && a.source[static_cast<std::size_t>(o0)] + (a.weight[o0] < 256) < s0) ++o0;
    o1 = o0;
    while (o1 < a.n && a.source[static_cast<std::size_t>(o1)] < s1) ++o1;
}

}  // namespace

int fill_source(int o, int n, int picture_n) {
    const std::int64_t s = (2 * std::int64_t{o} + 1) * picture_n / (2 * std::int64_t{n});
    return static_cast<int>(std::clamp<std::int64_t>(s, 0, picture_n - 1));
}

void fill_axis(FillAxis& axis, int n, int picture_n) {
    if (axis.n == n && static_cast<int>(axis.source.size()) == n) return;
    axis.n = n;
    axis.source.resize(static_cast<std::size_t>(n));
    axis.weight.resize(static_cast<std::size_t>(n));
    // Target pixel o covers the picture from o * picture_n / n to
    // (o + 1) * picture_n / n: counted in 1/n of a picture pixel, from
    // o * picture_n, picture_n long, within at most two picture pixels.
    for (int o = 0; o < n; ++o) {
        const std::int64_t start = std::int64_t{o} * picture_n;
        const std::int64_t s = start / n;
        const std::int64_t edge = (s + 1) * n;  // where picture pixel s ends
        const std::int64_t own = std::min<std::int64_t>(edge - start, picture_n);
        axis.source[static_cast<std::size_t>(o)] = static_cast<std::int16_t>(s);
        axis.weight[static_cast<std::size_t>(o)] =
            static_cast<std::uint16_t>((own * 256 + picture_n / 2) / picture_n);
    }
}

Rect fill_scale(const std::uint32_t* picture, int picture_w, int picture_h, const Rect& r,
                const Rect& box, std::uint32_t* target, int pitch) {
    fill_axis(columns, box.w, picture_w);
    fill_axis(rows, box.h, picture_h);
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    target_span(columns, r.x, r.x + r.w, x0, x1);
    target_span(rows, r.y, r.y + r.h, y0, y1);
    if (x0 >= x1 || y0 >= y1) return Rect{box.x, box.y, 0, 0};

    // Two widened picture rows at a time, reused while the rows go down.
    static std::vector<std::uint32_t> upper, lower;
    upper.resize(static_cast<std::size_t>(box.w));
    lower.resize(static_cast<std::size_t>(box.w));
    int upper_row = -1, lower_row = -1;
    for (int y = y0; y < y1; ++y) {
        const int s = rows.source[static_cast<std::size_t>(y)];
        const std::uint32_t w = rows.weight[static_cast<std::size_t>(y)];
        const int t = std::min(s + 1, picture_h - 1);
        if (upper_row != s) {
            if (lower_row == s) {
                std::swap(upper, lower);
                std::swap(upper_row, lower_row);
            } else {
                widen_row(picture + static_cast<std::ptrdiff_t>(s) * picture_w, columns, x0, x1,
                          picture_w - 1, upper.data());
                upper_row = s;
            }
        }
        std::uint32_t* out = target + static_cast<std::ptrdiff_t>(box.y + y) * pitch + box.x;
        if (w >= 256) {
            for (int x = x0; x < x1; ++x) out[x] = upper[static_cast<std::size_t>(x)] | OPAQUE;
            continue;
        }
        if (lower_row != t) {
            widen_row(picture + static_cast<std::ptrdiff_t>(t) * picture_w, columns, x0, x1,
                      picture_w - 1, lower.data());
            lower_row = t;
        }
        for (int x = x0; x < x1; ++x) {
            out[x] =
                blend(upper[static_cast<std::size_t>(x)], lower[static_cast<std::size_t>(x)], w) |
                OPAQUE;
        }
    }
    return Rect{box.x + x0, box.y + y0, x1 - x0, y1 - y0};
}

}  // namespace present
