// The window's arithmetic: whole scales for desktops, the letterbox in
// windows and fullscreen outputs, and the pointer's mapping at every scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "platform/sdl/scale.h"

namespace {

using sdl::letterbox;
using sdl::Point;
using sdl::Rect;
using sdl::Scaling;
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

// A window position, the window and its pixels, and the screen pixel it
// should point at.
struct PointerCase {
    const char* what;
    int wx, wy, win_w, win_h, out_w, out_h;
    Point p;
};

template <std::size_t N>
void expect_pointer_cases(const PointerCase (&cases)[N], Scaling scaling) {
    for (const PointerCase& c : cases) {
        const Point p = window_to_screen(c.wx, c.wy, c.win_w, c.win_h, c.out_w, c.out_h, scaling);
        EXPECT_EQ(p.x, c.p.x) << c.what;
        EXPECT_EQ(p.y, c.p.y) << c.what;
    }
}

TEST(WindowToScreen, MapsEveryScaleAndClampsAtTheEdges) {
    const PointerCase cases[] = {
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
    expect_pointer_cases(cases, Scaling::WHOLE);
}

TEST(WindowToScreen, AWindowOfNoSizeStillAnswersAScreenPixel) {
    // A minimised window can report 0 x 0 for a moment.
    for (const int size : {0, -1}) {
        for (const Scaling s : {Scaling::AUTO, Scaling::WHOLE, Scaling::FILL}) {
            const Point p = window_to_screen(5, 5, size, size, size, size, s);
            EXPECT_TRUE(p.x >= 0 && p.x <= 639 && p.y >= 0 && p.y <= 479) << size;
        }
    }
}

TEST(PicturePlace, FillsWhereAWholeFactorLeavesTheScreenMostlyBlack) {
    struct Case {
        int w, h;
        Scaling scaling;
        Rect r;
    };
    const Case cases[] = {
        // A 1366 x 768 laptop: 1x would be 480 of 768, so the picture fills.
        {1366, 768, Scaling::AUTO, {171, 0, 1024, 768}},
        {1366, 768, Scaling::WHOLE, {363, 144, 640, 480}},
        // 1920 x 1080: 2x is 960 of 1080, nine tenths: whole factors stay.
        {1920, 1080, Scaling::AUTO, {320, 60, 1280, 960}},
        {1920, 1080, Scaling::FILL, {240, 0, 1440, 1080}},
        // A 1000 x 700 window; 800 x 600, where 1x is 80 % exactly, and one a
        // little larger, where it is less.
        {1000, 700, Scaling::AUTO, {33, 0, 933, 700}},
        {800, 600, Scaling::AUTO, {80, 60, 640, 480}},
        {802, 602, Scaling::AUTO, {0, 0, 802, 601}},
        // A tall window: the width decides.
        {900, 1600, Scaling::AUTO, {0, 462, 900, 675}},
        // A whole factor that fills is the same picture either way.
        {1280, 960, Scaling::FILL, {0, 0, 1280, 960}},
        {1280, 960, Scaling::AUTO, {0, 0, 1280, 960}},
        // Below 640 x 480 every scaling reduces to the largest 4:3 picture.
        {400, 240, Scaling::WHOLE, {40, 0, 320, 240}},
        {400, 240, Scaling::FILL, {40, 0, 320, 240}},
    };
    for (const Case& c : cases) {
        const Rect r = sdl::picture_place(c.w, c.h, c.scaling);
        const std::string at = std::to_string(c.w) + " x " + std::to_string(c.h) + " scaling " +
                               std::to_string(static_cast<int>(c.scaling));
        EXPECT_EQ(r.x, c.r.x) << at;
        EXPECT_EQ(r.y, c.r.y) << at;
        EXPECT_EQ(r.w, c.r.w) << at;
        EXPECT_EQ(r.h, c.r.h) << at;
    }
}

TEST(WindowToScreen, MapsTheFilledPictureToThePixelShownThere) {
    // 1366 x 768 filled: the picture is 1024 x 768 from x 171, 1.6 window
    // pixels a screen pixel.
    const PointerCase cases[] = {
        {"left band", 170, 300, 1366, 768, 1366, 768, {0, 187}},
        {"first column", 171, 0, 1366, 768, 1366, 768, {0, 0}},
        {"second window pixel, mostly the first screen pixel",
         172,
         1,
         1366,
         768,
         1366,
         768,
         {0, 0}},
        {"third window pixel, mostly the second", 173, 2, 1366, 768, 1366, 768, {1, 1}},
        {"middle", 683, 384, 1366, 768, 1366, 768, {320, 240}},
        {"last column and row", 1194, 767, 1366, 768, 1366, 768, {639, 479}},
        {"right band", 1300, 767, 1366, 768, 1366, 768, {639, 479}},
        {"high-DPI, two pixels a unit", 341, 192, 683, 384, 1366, 768, {319, 240}},
        {"a 1000 x 700 window", 999, 699, 1000, 700, 1000, 700, {639, 479}},
    };
    expect_pointer_cases(cases, Scaling::AUTO);
}

// Of window pixel o of a picture drawn n pixels for the screen's picture_n,
// which screen pixel covers more: window pixel o spans picture_n / n of a
// screen pixel from o * picture_n / n, over the end of at most one.
int covers_most(int o, int n, int picture_n) {
    const long start = long{o} * picture_n;  // in 1/n of a screen pixel
    const long first = start / n;
    const long in_first = std::min<long>((first + 1) * n - start, picture_n);
    return static_cast<int>(2 * in_first > picture_n ? first : first + 1);
}

// Wherever the pointer is over a filled picture, it lands on the screen
// pixel that covers most of the window pixel under it, as the fill draws it.
TEST(WindowToScreen, LandsOnThePixelThatCoversMostOfTheOneUnderIt) {
    for (const auto& [w, h] : {std::pair{1366, 768}, std::pair{1920, 1080}, std::pair{1000, 700},
                               std::pair{2560, 1440}, std::pair{777, 1000}}) {
        const Rect r = sdl::picture_place(w, h, Scaling::FILL);
        int wrong = 0;
        for (int o = 0; o < r.w; ++o) {
            wrong += window_to_screen(r.x + o, r.y, w, h, w, h, Scaling::FILL).x !=
                     covers_most(o, r.w, 640);
        }
        for (int o = 0; o < r.h; ++o) {
            wrong += window_to_screen(r.x, r.y + o, w, h, w, h, Scaling::FILL).y !=
                     covers_most(o, r.h, 480);
        }
        EXPECT_EQ(wrong, 0) << w << " x " << h;
    }
}

}  // namespace
