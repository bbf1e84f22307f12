// The screen memory as the backends and tests see it: the pixels, the
// change counter, the fixed palette and the conversion to 32-bit pixels.
#include <array>

#include "platform/graphics_internal.h"

namespace bgi {
namespace {

// The standard 16-colour VGA palette.
constexpr std::array<std::uint32_t, 16> PALETTE = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

}  // namespace

const std::uint8_t* screen_pixels() {
    return graphics.screen.data();
}

std::uint32_t screen_generation() {
    return graphics.generation;
}

std::span<const std::uint32_t, 16> palette_rgb() {
    return PALETTE;
}

// Runs for every presented frame: a table look-up a pixel.
void screen_to_xrgb8888(std::uint32_t* out, int pitch) {
    const std::uint8_t* in = graphics.screen.data();
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        std::uint32_t* o = out + static_cast<std::ptrdiff_t>(y) * pitch;
        const std::uint8_t* i = in + y * SCREEN_WIDTH;
        for (int x = 0; x < SCREEN_WIDTH; ++x) o[x] = PALETTE[i[x] & 15];
    }
}

}  // namespace bgi
