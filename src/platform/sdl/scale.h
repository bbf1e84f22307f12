// The window's arithmetic: the whole scale that fits a desktop, where the
// letterboxed 640 x 480 picture sits in an output, and which screen pixel a
// window position points at. No SDL here, so it is tested on its own.
#pragma once

#include "platform/present/rect.h"

namespace sdl {

using present::Rect;

struct Point {
    int x, y;
};

// The largest whole factor at which the 640 x 480 screen fits an area of
// width x height; at least 1, so a desktop smaller than the screen gets 1x.
int whole_scale(int width, int height);

// How the picture is sized in an output larger than 640 x 480.
enum class Scaling {
    AUTO,   // whole factors, unless they leave it below FILL_BELOW_PERCENT of the fill
    WHOLE,  // whole factors only: every screen pixel a square of output pixels
    FILL,   // the largest 4:3 picture that fits
};
inline constexpr int FILL_BELOW_PERCENT = 80;

// Where the screen is drawn inside an output of width x height pixels: at the
// largest whole scale that fits, centred, with black bands around it. An
// output smaller than 640 x 480 gets the largest 4:3 picture that fits.
Rect letterbox(int width, int height);

// The largest 4:3 picture that fits the output, centred.
Rect fill_box(int width, int height);

// Where the screen is drawn with that scaling. AUTO fills where the whole
// factor's picture would be less than 80 % as high as the filled one (a
// 1366 x 768 screen: 1x would be 480 of 768), and keeps whole factors
// otherwise (1920 x 1080: 2x is 960 of 1080).
Rect picture_place(int width, int height, Scaling scaling);

// The screen pixel under a window position, the one the frame draws there.
// Window positions are in window units (window_w x window_h); the picture is
// drawn in output pixels (output_w x output_h, more than the window units on
// a high-DPI display) where picture_place puts it. Positions in the bands or
// outside the window are clamped to the screen's edges, 0..639 and 0..479.
Point window_to_screen(int wx, int wy, int window_w, int window_h, int output_w, int output_h,
                       Scaling scaling);

}  // namespace sdl
