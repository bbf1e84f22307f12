// The picture a window or a canvas shows: the screen memory in 32-bit colour
// at 1x with the pointer over it, scaled into the target's pixels by our own
// plain code, and what of it the target already has, so a present sends only
// the rectangles that changed. Both the windowed and the browser backends
// present through it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/present/rect.h"

namespace present {

// Where a frame goes: 32-bit pixels in the palette's byte order (the top
// byte is set to 0xFF), pitch pixels from one row to the next, and where in
// them the picture sits (the rest is black): at a whole factor of 640 x 480,
// larger than that by filling (fill_scale.h), smaller by nearest pixels.
struct FrameTarget {
    std::uint32_t* pixels;
    int pitch;
    int width, height;
    Rect picture;
};

// The pointer as the frame draws it: its tip at screen pixel (x, y).
struct PointerSpot {
    bool visible;
    int x, y;
};

// At most this many rectangles a frame; more changed areas are merged.
inline constexpr int FRAME_MAX_RECTS = 16;

struct FrameRects {
    std::array<Rect, FRAME_MAX_RECTS> rect{};
    int count = 0;
};

// What has been sent to the target so far. A fresh Frame (or one after
// frame_invalidate) draws everything the next time, the black bands too.
struct Frame {
    std::vector<std::uint8_t> shown;     // the screen memory as last sent
    std::vector<std::uint32_t> picture;  // 1x, the pointer drawn over it
    bool whole = true;
    int target_w = 0, target_h = 0;
    PointerSpot pointer{false, 0, 0};
};

// Everything is drawn anew at the next update (the window was resized,
// exposed or its pixels were replaced).
void frame_invalidate(Frame& frame);

// Brings target up to date with screen (640 x 480 palette indices) and the
// pointer, and returns the target's rectangles that were redrawn: none when
// nothing visible changed. screen_may_differ false promises that the screen
// is as last sent, so only the pointer is looked at.
FrameRects frame_update(Frame& frame, const std::uint8_t* screen,
                        std::span<const std::uint32_t, 16> palette, PointerSpot pointer,
                        const FrameTarget& target, bool screen_may_differ = true);

}  // namespace present
