// The pointer's picture, an arrow: drawn over the picture that is
// presented, never into the screen memory, so getimage never captures it.
#pragma once

#include <cstdint>

namespace input {

inline constexpr int POINTER_WIDTH = 11;
inline constexpr int POINTER_HEIGHT = 17;

// Draws the arrow with its tip at screen pixel (x, y) into a 640 x 480 picture
// of 0x00RRGGBB pixels, pitch pixels from row to row; clipped to the picture.
void draw_pointer(std::uint32_t* pixels, int pitch, int x, int y);

}  // namespace input
