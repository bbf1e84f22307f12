// The window's arithmetic: whole scales for desktops, the letterbox in
// windows and fullscreen outputs, and the pointer's mapping at every scale.
#include <gtest/gtest.h>

#include "platform/sdl/scale.h"

namespace {

using sdl::letterbox;
using sdl::Point;
using sdl::Rect;
using sdl::whole_scale;
using sdl::window_to_screen;

// The smaller of the two whole quotients w / 640 and h / 480 decides: 1920 x 1040 gives 3 and 2,
// so 2. One pixel short in either direction drops a factor, as 1279 x 960 and 1280 x 959 show, and
// a quotient of 0 is raised to 1.
TEST(WholeScale, LargestFactorThatFitsAndNeverBelowOne) {
    struct Case {
        int w, h, scale;
    };
    const Case cases[] = {
        {1600, 1200, 2}, {1280, 960, 2},  {1279, 960, 1},  {1280, 959, 1}, {1024, 768, 1},
        {1920, 1040, 2}, {3840, 2160, 4}, {2560, 1400, 2}, {320, 200, 1},  {0, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(whole_scale(c.w, c.h), c.scale) << c.w << " x " << c.h;
    }
}

TEST(Letterbox, CentredAtTheWholeScaleWithBlackBands) {
    struct Case {
        int w, h;
        Rect r;
    };
    // Half of what the picture leaves free goes to the left and top, rounded down. At 1279 x 959
    // the spare 639 x 479 pixels put the picture at (319, 239), so an odd pixel ends up on the
    // right or bottom.
    const Case cases[] = {
        {640, 480, {0, 0, 640, 480}},
        {1280, 960, {0, 0, 1280, 960}},
        {1920, 1080, {320, 60, 1280, 960}},  // fullscreen on a 16:9 desktop
        {1000, 480, {180, 0, 640, 480}},     // a wide window
        {640, 700, {0, 110, 640, 480}},      // a tall window
        {1300, 970, {10, 5, 1280, 960}},     // a little more than 2x
        {1279, 959, {319, 239, 640, 480}},   // a little less than 2x: 1x
        // Below 640 x 480 the largest 4:3 picture that fits.
        {320, 240, {0, 0, 320, 240}},
        {400, 240, {40, 0, 320, 240}},
        {320, 400, {0, 80, 320, 240}},
    };
    for (const Case& c : cases) {
        const Rect r = letterbox(c.w, c.h);
        EXPECT_EQ(r.x, c.r.x) << c.w << " x " << c.h;
        EXPECT_EQ(r.y, c.r.y) << c.w << " x " << c.h;
        EXPECT_EQ(r.w, c.r.w) << c.w << " x " << c.h;
        EXPECT_EQ(r.h, c.r.h) << c.w << " x " << c.h;
    }
}

TEST(WindowToScreen, MapsEveryScaleAndClampsAtTheEdges) {
    // wx, wy and win_w, win_h are in window units, out_w, out_h in output pixels; the two differ
    // on high-DPI displays. p is the expected screen pixel.
    struct Case {
        const char* what;
        int wx, wy, win_w, win_h, out_w, out_h;
        Point p;
    };
    // A point is scaled to output pixels, taken relative to the letterbox, divided by its scale
    // and clamped. In the high-DPI letterboxed case x 330 becomes 660, less the 20-pixel band is
    // 640, and at 2x gives 320. Bands clamp per axis: in the left band x becomes 0 while y is
    // still (500 - 60) / 2 = 220.
    const Case cases[] = {
        {"1x corner", 0, 0, 640, 480, 640, 480, {0, 0}},
        {"1x far corner", 639, 479, 640, 480, 640, 480, {639, 479}},
        {"1x beyond the right edge", 700, -5, 640, 480, 640, 480, {639, 0}},
        {"2x far corner", 1279, 959, 1280, 960, 1280, 960, {639, 479}},
        {"2x inside", 41, 83, 1280, 960, 1280, 960, {20, 41}},
        {"fullscreen left band", 100, 500, 1920, 1080, 1920, 1080, {0, 220}},
        {"fullscreen picture's first column", 320, 60, 1920, 1080, 1920, 1080, {0, 0}},
        {"fullscreen picture's last column", 1599, 1019, 1920, 1080, 1920, 1080, {639, 479}},
        {"fullscreen right band", 1700, 1079, 1920, 1080, 1920, 1080, {639, 479}},
        {"fullscreen top band", 900, 30, 1920, 1080, 1920, 1080, {290, 0}},
        {"high-DPI: 2 pixels a window unit", 320, 240, 640, 480, 1280, 960, {320, 240}},
        {"high-DPI far corner", 639, 479, 640, 480, 1280, 960, {639, 479}},
        {"high-DPI letterboxed", 330, 240, 660, 480, 1320, 960, {320, 240}},
        {"half size", 319, 239, 320, 240, 320, 240, {638, 478}},
        {"half size middle", 160, 120, 320, 240, 320, 240, {320, 240}},
    };
    for (const Case& c : cases) {
        const Point p = window_to_screen(c.wx, c.wy, c.win_w, c.win_h, c.out_w, c.out_h);
        EXPECT_EQ(p.x, c.p.x) << c.what;
        EXPECT_EQ(p.y, c.p.y) << c.what;
    }
}

TEST(WindowToScreen, AWindowOfNoSizeStillAnswersAScreenPixel) {
    // A minimised window can report 0 x 0 for a moment.
    for (const int size : {0, -1}) {
        const Point p = window_to_screen(5, 5, size, size, size, size);
        // Only the range is fixed here; which pixel comes back is left open.
        EXPECT_TRUE(p.x >= 0 && p.x <= 639 && p.y >= 0 && p.y <= 479) << size;
    }
}

}  // namespace
