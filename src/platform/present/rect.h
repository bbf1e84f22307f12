// A rectangle of pixels: its top-left corner and its size. What the frame
// sends and where the picture sits in a window or on a canvas.
#pragma once

namespace present {

struct Rect {
    int x, y, w, h;
};

}  // namespace present
