// The frame: after any sequence of screen changes and pointer moves, the
// window's pixels are exactly the screen at the letterboxed scale (or at the
// size the picture is given, filled within rounding) with the arrow over it, every pixel that
// changed lies in a rectangle the update reported, and a frame where only the pointer moved sends
// only the two small rectangles it left and entered.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/input/pointer_image.h"
#include "platform/present/frame.h"
#include "platform/sdl/scale.h"

namespace {

using present::Frame;
using present::FrameRects;
using present::FrameTarget;
using present::PointerSpot;
using present::Rect;

constexpr int W = 640, H = 480;
constexpr int GUARD = 8;  // pixels past each row's end that nothing may touch
constexpr std::uint32_t GUARD_VALUE = 0x12345678;
constexpr std::uint32_t OPAQUE = 0xFF000000;

constexpr std::array<std::uint32_t, 16> PALETTE{
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// A window's pixels with guard columns, the picture where the window puts
// it (letterboxed) unless it is given another place.
struct Window {
    int w, h;
    Rect box;
    std::vector<std::uint32_t> px;
    Window(int width, int height, Rect picture = Rect{0, 0, 0, 0})
        : w(width),
          h(height),
          box(picture.w > 0 ? picture : sdl::letterbox(width, height)),
          px(static_cast<std::size_t>((width + GUARD) * height), GUARD_VALUE) {}
    FrameTarget target() { return FrameTarget{px.data(), w + GUARD, w, h, box}; }
    std::uint32_t at(int x, int y) const {
        return px[static_cast<std::size_t>(y * (w + GUARD) + x)];
    }
};

// A picture larger than the screen that is no whole factor of it is filled:
// each window pixel the mean of the screen under it.
bool filled(const Rect& box) {
    return box.w >= W && box.h >= H && (box.w % W != 0 || box.h != box.w / W * H);
}

// How much of window pixel o (of n) lies over screen pixel s (of picture_n).
double share(int o, int n, int s, int picture_n) {
    const double a = double(o) * picture_n / n, b = double(o + 1) * picture_n / n;
    return std::max(0.0, std::min(b, s + 1.0) - std::max(a, double(s)));
}

// The mean of the screen under window pixel (x, y) of the box, worked out
// over every screen pixel with a share of it.
std::uint32_t area_mean(const std::vector<std::uint32_t>& picture, const Rect& box, int x, int y) {
    double sum[3] = {0, 0, 0}, total = 0;
    const int sx0 = x * W / box.w, sy0 = y * H / box.h;
    for (int sy = sy0; sy <= std::min(sy0 + 1, H - 1); ++sy) {
        for (int sx = sx0; sx <= std::min(sx0 + 1, W - 1); ++sx) {
            const double a = share(x, box.w, sx, W) * share(y, box.h, sy, H);
            const std::uint32_t c = picture[static_cast<std::size_t>(sy * W + sx)];
            for (int ch = 0; ch < 3; ++ch) sum[ch] += a * ((c >> (16 - 8 * ch)) & 255);
            total += a;
        }
    }
    std::uint32_t out = OPAQUE;
    for (int ch = 0; ch < 3; ++ch) {
        out |= static_cast<std::uint32_t>(std::lround(sum[ch] / total)) << (16 - 8 * ch);
    }
    return out;
}

// What the window must show, worked out the slow way: every window pixel
// from the screen pixel the pointer mapping gives it (or, filled, the mean
// of those under it), the arrow on a 1x copy.
std::vector<std::uint32_t> expected(const std::vector<std::uint8_t>& screen, PointerSpot p, int w,
                                    int h, const Rect& box) {
    std::vector<std::uint32_t> picture(W * H);
    for (int i = 0; i < W * H; ++i) picture[i] = PALETTE[screen[i] & 15];
    if (p.visible) input::draw_pointer(picture.data(), W, p.x, p.y);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(w * h), OPAQUE);
    for (int y = box.y; y < box.y + box.h; ++y) {
        for (int x = box.x; x < box.x + box.w; ++x) {
            const int sx = (x - box.x) * W / box.w, sy = (y - box.y) * H / box.h;
            out[static_cast<std::size_t>(y * w + x)] =
                filled(box) ? area_mean(picture, box, x - box.x, y - box.y)
                            : picture[sy * W + sx] | OPAQUE;
        }
    }
    return out;
}

// Equal, or for a filled picture within the rounding of its 256ths.
bool close_enough(std::uint32_t got, std::uint32_t want, bool fill) {
    if (got == want) return true;
    if (!fill) return false;
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = (got >> shift) & 255, b = (want >> shift) & 255;
        if (std::abs(a - b) > 2) return false;
    }
    return true;
}

bool inside(const FrameRects& rects, int x, int y) {
    for (int i = 0; i < rects.count; ++i) {
        const Rect& r = rects.rect[i];
        if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
    }
    return false;
}

long area(const FrameRects& rects) {
    long a = 0;
    for (int i = 0; i < rects.count; ++i) a += long{rects.rect[i].w} * rects.rect[i].h;
    return a;
}

// One update, checked: the window equals the slow picture, every changed
// pixel was reported, the guard columns are untouched and every rectangle
// lies in the window.
FrameRects update(Frame& frame, Window& win, const std::vector<std::uint8_t>& screen, PointerSpot p,
                  const std::string& what) {
    const std::vector<std::uint32_t> before = win.px;
    const FrameRects rects = present::frame_update(frame, screen.data(), PALETTE, p, win.target());
    const std::vector<std::uint32_t> want = expected(screen, p, win.w, win.h, win.box);
    int wrong = 0, unreported = 0, guard = 0;
    for (int y = 0; y < win.h; ++y) {
        for (int x = 0; x < win.w + GUARD; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * (win.w + GUARD) + x);
            if (x >= win.w) {
                guard += win.px[i] != GUARD_VALUE;
                continue;
            }
            wrong += !close_enough(win.px[i], want[static_cast<std::size_t>(y * win.w + x)],
                                   filled(win.box));
            unreported += win.px[i] != before[i] && !inside(rects, x, y);
        }
    }
    EXPECT_EQ(wrong, 0) << what;
    EXPECT_EQ(unreported, 0) << what;
    EXPECT_EQ(guard, 0) << what;
    for (int i = 0; i < rects.count; ++i) {
        const Rect& r = rects.rect[i];
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= win.w &&
                    r.y + r.h <= win.h)
            << what << ": rectangle " << i;
    }
    return rects;
}

void fill(std::vector<std::uint8_t>& screen, int x0, int y0, int x1, int y1, std::uint8_t c) {
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) screen[static_cast<std::size_t>(y * W + x)] = c;
    }
}

std::vector<std::uint8_t> patterned_screen() {
    std::vector<std::uint8_t> s(W * H);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) s[static_cast<std::size_t>(y * W + x)] = (x / 7 + y / 5) % 16;
    }
    return s;
}

struct Size {
    int w, h;
    long scale_area;  // window pixels a screen pixel covers (0 when not whole)
    Rect picture;     // where the picture goes; none: letterboxed
};

// 1x, 2x, 3x and 4x windows, letterboxed fullscreen, a little more than 2x,
// windows smaller than the screen, and pictures given a size that is no
// whole factor, larger and smaller than the screen.
const Size SIZES[] = {{640, 480, 1, {}},
                      {1280, 960, 4, {}},
                      {1920, 1440, 9, {}},
                      {2560, 1920, 16, {}},
                      {1920, 1080, 4, {}},
                      {1300, 970, 4, {}},
                      {1000, 600, 1, {}},
                      {320, 240, 0, {}},
                      {400, 300, 0, {}},
                      {333, 251, 0, {}},
                      {1000, 760, 0, {20, 10, 960, 740}},
                      {1366, 768, 0, {171, 0, 1024, 768}},
                      {1920, 1080, 0, {240, 0, 1440, 1080}},
                      {700, 500, 0, {3, 0, 697, 500}}};

TEST(Frame, EveryScaleStaysExactThroughChangesAndPointerMoves) {
    for (const Size& size : SIZES) {
        const std::string at = std::to_string(size.w) + " x " + std::to_string(size.h);
        Frame frame;
        Window win(size.w, size.h, size.picture);
        std::vector<std::uint8_t> screen = patterned_screen();
        PointerSpot p{true, 100, 100};

        FrameRects r = update(frame, win, screen, p, at + ": first frame");
        ASSERT_EQ(r.count, 1) << at;
        EXPECT_EQ(area(r), long{size.w} * size.h) << at << ": the first frame is all of it";

        r = update(frame, win, screen, p, at + ": nothing changed");
        EXPECT_EQ(r.count, 0) << at;

        p = PointerSpot{true, 300, 200};
        r = update(frame, win, screen, p, at + ": pointer moved");
        EXPECT_EQ(r.count, 2) << at;
        if (size.scale_area > 0) {
            EXPECT_EQ(area(r), 2L * input::POINTER_WIDTH * input::POINTER_HEIGHT * size.scale_area)
                << at << ": only what the pointer left and entered";
        }

        p = PointerSpot{true, 304, 203};
        r = update(frame, win, screen, p, at + ": pointer moved a little");
        EXPECT_EQ(r.count, 1) << at << ": overlapping places go as one";

        fill(screen, 40, 30, 139, 79, 12);
        fill(screen, 600, 400, 639, 479, 3);
        r = update(frame, win, screen, p, at + ": two bars drawn");
        EXPECT_EQ(r.count, 2) << at;
        if (size.scale_area > 0) {
            EXPECT_EQ(area(r), (100L * 50 + 40L * 80) * size.scale_area) << at;
        }

        fill(screen, 290, 190, 320, 215, 9);
        update(frame, win, screen, p, at + ": drawn under the still pointer");

        p.visible = false;
        r = update(frame, win, screen, p, at + ": pointer hidden");
        EXPECT_EQ(r.count, 1) << at;

        p = PointerSpot{true, 635, 475};
        update(frame, win, screen, p, at + ": pointer at the far corner, clipped");
        p = PointerSpot{true, 0, 0};
        fill(screen, 0, 0, 639, 0, 14);
        update(frame, win, screen, p, at + ": a row and the pointer at the corner");

        for (int i = 0; i < 40; ++i) fill(screen, 10 * i, 12 * i, 10 * i + 3, 12 * i, i % 16);
        r = update(frame, win, screen, p, at + ": many scattered changes");
        EXPECT_LE(r.count, present::FRAME_MAX_RECTS) << at;

        present::frame_invalidate(frame);
        r = update(frame, win, screen, p, at + ": invalidated");
        EXPECT_EQ(area(r), long{size.w} * size.h) << at;
    }
}

// Filled, the picture stays sharp: an edge between two screen pixels mixes
// their colours in at most one window pixel. Stripes of two screen pixels
// and wider, across and then down: no two mixed window pixels side by side
// across them.
TEST(Frame, AFilledPictureBlursNoEdgeWiderThanOneWindowPixel) {
    // Runs of 2, 3, 4 and 5 screen pixels, white and blue in turn.
    std::vector<bool> white;
    for (int run = 0; white.size() < W; ++run) white.insert(white.end(), 2 + run % 4, run % 2 == 0);
    for (const bool down : {false, true}) {
        std::vector<std::uint8_t> screen(W * H);
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x)
                screen[static_cast<std::size_t>(y * W + x)] = white[down ? y : x] ? 15 : 1;
        }
        for (const Rect box :
             {Rect{171, 0, 1024, 768}, Rect{240, 0, 1440, 1080}, Rect{0, 0, 700, 525}}) {
            const std::string at = std::to_string(box.w) + " x " + std::to_string(box.h) +
                                   (down ? ", stripes across" : ", stripes down");
            Frame frame;
            Window win(box.x * 2 + box.w, box.h, box);
            present::frame_update(frame, screen.data(), PALETTE, PointerSpot{false, 0, 0},
                                  win.target());
            const auto mixed = [&](int x, int y) {
                const std::uint32_t c = win.at(box.x + x, box.y + y);
                return c != (PALETTE[15] | OPAQUE) && c != (PALETTE[1] | OPAQUE);
            };
            int wide = 0, mixes = 0;
            for (int y = 0; y < box.h; ++y) {
                for (int x = 0; x < box.w; ++x) {
                    mixes += mixed(x, y);
                    wide +=
                        mixed(x, y) && (down ? y > 0 && mixed(x, y - 1) : x > 0 && mixed(x - 1, y));
                }
            }
            EXPECT_EQ(wide, 0) << at;
            EXPECT_GT(mixes, 0) << at << ": no edge fell inside a window pixel";
        }
    }
}

TEST(Frame, ANewWindowSizeDrawsEverythingWithBlackBands) {
    Frame frame;
    const std::vector<std::uint8_t> screen = patterned_screen();
    const PointerSpot p{true, 10, 10};
    Window small(640, 480);
    update(frame, small, screen, p, "1x");
    Window wide(1400, 1000);  // new pixels: whatever was there before goes
    const FrameRects r = update(frame, wide, screen, p, "resized");
    ASSERT_EQ(r.count, 1);
    EXPECT_EQ(area(r), 1400L * 1000);
    EXPECT_EQ(wide.at(0, 0), OPAQUE);
    EXPECT_EQ(wide.at(1399, 999), OPAQUE);
}

// The window's side promises an unchanged screen while only the pointer
// moved: the screen is not compared, and the pointer is drawn all the same.
TEST(Frame, APointerOnlyFrameNeedsNoComparison) {
    Frame frame;
    const std::vector<std::uint8_t> screen = patterned_screen();
    Window win(1280, 960);
    update(frame, win, screen, PointerSpot{true, 10, 10}, "first");
    const std::vector<std::uint32_t> before = win.px;
    const PointerSpot moved{true, 400, 300};
    const FrameRects r =
        present::frame_update(frame, screen.data(), PALETTE, moved, win.target(), false);
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(win.px, [&] {
        Window want(1280, 960);
        Frame fresh;
        update(fresh, want, screen, moved, "reference");
        return want.px;
    }());
    EXPECT_NE(win.px, before);
}

TEST(Frame, AWindowWithoutPixelsIsLeftAlone) {
    Frame frame;
    const std::vector<std::uint8_t> screen = patterned_screen();
    std::uint32_t none = GUARD_VALUE;
    const FrameRects r = present::frame_update(
        frame, screen.data(), PALETTE, PointerSpot{true, 5, 5}, FrameTarget{&none, 0, 0, 0, {}});
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(none, GUARD_VALUE);
    Window win(640, 480);
    EXPECT_EQ(update(frame, win, screen, PointerSpot{true, 5, 5}, "shown again").count, 1);
}

}  // namespace
