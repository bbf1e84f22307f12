// The window's arithmetic: whole scales, the letterbox and the pointer's
// mapping from window units to screen pixels.
#include "platform/sdl/scale.h"

#include <algorithm>
#include <cstdint>

#include "platform/graphics.h"

namespace sdl {

namespace {
constexpr int W = bgi::SCREEN_WIDTH;
constexpr int H = bgi::SCREEN_HEIGHT;
}  // namespace

int whole_scale(int width, int height) {
    const int k = std::min(width / W, height / H);
    return std::max(k, 1);
}

Rect letterbox(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    const int k = std::min(width / W, height / H);
    int w, h;
    if (k >= 1) {
        w = W * k;
        h = H * k;
    } else if (std::int64_t{width} * H <= std::int64_t{height} * W) {
        // Narrower than 4:3: the width decides.
        w = width;
        h = std::max(1, static_cast<int>(std::int64_t{width} * H / W));
    } else {
        h = height;
        w = std::max(1, static_cast<int>(std::int64_t{height} * W / H));
    }
    return Rect{(width - w) / 2, (height - h) / 2, w, h};
}

Point window_to_screen(int wx, int wy, int window_w, int window_h, int output_w, int output_h) {
    window_w = std::max(window_w, 1);
    window_h = std::max(window_h, 1);
    const Rect r = letterbox(output_w, output_h);
    // In 64 bits: the window position in output pixels, then in the picture.
    // A window unit covers output_w / window_w pixels; its position is the
    // pixel its top-left corner falls on, so 1x and 2x map alike.
    const std::int64_t ox = std::int64_t{wx} * std::max(output_w, 1) / window_w;
    const std::int64_t oy = std::int64_t{wy} * std::max(output_h, 1) / window_h;
    std::int64_t sx = (ox - r.x) * W;
    std::int64_t sy = (oy - r.y) * H;
    // Floor division, so positions just left of or above the picture clamp to 0.
    sx = sx >= 0 ? sx / r.w : -1;
    sy = sy >= 0 ? sy / r.h : -1;
    return Point{static_cast<int>(std::clamp<std::int64_t>(sx, 0, W - 1)),
                 static_cast<int>(std::clamp<std::int64_t>(sy, 0, H - 1))};
}

}  // namespace sdl
