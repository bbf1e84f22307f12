// The arrow pointer: a white arrow with a black outline, its tip the hot spot.
#include "platform/input/pointer_image.h"

#include <array>

#include "platform/graphics.h"

namespace input {

namespace {

// 'B' black outline, 'W' white body, '.' the picture shows through.
constexpr std::array<const char*, POINTER_HEIGHT> ARROW{{
    "B..........",
    "BB.........",
    "BWB........",
    "BWWB.......",
    "BWWWB......",
    "BWWWWB.....",
    "BWWWWWB....",
    "BWWWWWWB...",
    "BWWWWWWWB..",
    "BWWWWWWWWB.",
    "BWWWWWBBBBB",
    "BWWBWWB....",
    "BWB.BWWB...",
    "BB..BWWB...",
    "B....BWWB..",
    ".....BWWB..",
    "......BB...",
}};

constexpr std::uint32_t BLACK = 0x000000;
constexpr std::uint32_t WHITE = 0xFFFFFF;

}  // namespace

void draw_pointer(std::uint32_t* pixels, int pitch, int x, int y) {
    for (int row = 0; row < POINTER_HEIGHT; ++row) {
        const int py = y + row;
        if (py < 0 || py >= bgi::SCREEN_HEIGHT) continue;
        for (int col = 0; col < POINTER_WIDTH; ++col) {
            const int px = x + col;
            if (px < 0 || px >= bgi::SCREEN_WIDTH) continue;
            const char c = ARROW[row][col];
            if (c == '.') continue;
            pixels[py * pitch + px] = c == 'B' ? BLACK : WHITE;
        }
    }
}

}  // namespace input
