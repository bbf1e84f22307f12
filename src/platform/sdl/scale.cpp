// The window's arithmetic: whole scales, the letterbox and the pointer's
// mapping from window units to screen pixels.
#include "platform/sdl/scale.h"

#include <algorithm>
#include <cstdint>

#include "platform/graphics.h"
#include "platform/present/fill_scale.h"

namespace sdl {

namespace {
constexpr int W = bgi::SCREEN_WIDTH;
constexpr int H = bgi::SCREEN_HEIGHT;
}  // namespace

int whole_scale(int width, int height) {
    const int k = std::min(width / W, height / H);
    return std::max(k, 1);
}

Rect fill_box(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    int w, h;
    if (std::int64_t{width} * H <= std::int64_t{height} * W) {
        // Narrower than 4:3: the width decides.
        w = width;
        h = std::max(1, static_cast<int>(std::int64_t{width} * H / W));
    } else {
        h = height;
        w = std::max(1, static_cast<int>(std::int64_t{height} * W / H));
    }
    return Rect{(width - w) / 2, (height - h) / 2, w, h};
}

Rect letterbox(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    const int k = std::min(width / W, height / H);
    if (k < 1) return fill_box(width, height);
    return Rect{(width - W * k) / 2, (height - H * k) / 2, W * k, H * k};
}

Rect picture_place(int width, int height, Scaling scaling) {
    const Rect whole = letterbox(width, height);
    if (scaling == Scaling::WHOLE) return whole;
    const Rect fill = fill_box(width, height);
    if (scaling == Scaling::FILL) return fill;
    return std::int64_t{whole.h} * 100 < std::int64_t{fill.h} * FILL_BELOW_PERCENT ? fill : whole;
}

namespace {

// The picture pixel (0..n - 1) that output pixel o of a picture drawn n
// output pixels wide shows: below 1x the one under its start, as the frame
// reduces by nearest pixels; from 1x on the one under its centre, as the
// frame fills (and as a whole factor puts it).
std::int64_t picture_pixel(std::int64_t o, int drawn, int n) {
    if (o < 0) return 0;
    if (drawn >= n)
        return present::fill_source(static_cast<int>(std::min<std::int64_t>(o, drawn)), drawn, n);
    return std::clamp<std::int64_t>(o * n / drawn, 0, n - 1);
}

}  // namespace

Point window_to_screen(int wx, int wy, int window_w, int window_h, int output_w, int output_h,
                       Scaling scaling) {
    window_w = std::max(window_w, 1);
    window_h = std::max(window_h, 1);
    const Rect r = picture_place(output_w, output_h, scaling);
    // In 64 bits: the window position in output pixels, then in the picture.
    // A window unit covers output_w / window_w pixels; its position is the
    // pixel its top-left corner falls on, so 1x and 2x map alike.
    const std::int64_t ox = std::int64_t{wx} * std::max(output_w, 1) / window_w;
    const std::int64_t oy = std::int64_t{wy} * std::max(output_h, 1) / window_h;
    // Positions left of or above the picture clamp to 0, right of or below
    // it to the last pixel.
    return Point{static_cast<int>(picture_pixel(ox - r.x, r.w, W)),
                 static_cast<int>(picture_pixel(oy - r.y, r.h, H))};
}

}  // namespace sdl
