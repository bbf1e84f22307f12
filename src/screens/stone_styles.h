// The looks of the bundled stone sets: each style draws one stone picture,
// colour by symbol, into the 44 x 49 area at a point of the screen, and a
// whole set comes out in the set file's layout. varlo-setmaker writes them
// at build time; the browser draws those its folder lacks (see
// dos::draw_file), so a first visit does not download them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "screens/screens.h"

namespace stone_styles {

inline constexpr int TILE_W = PICTURE_WIDTH;
inline constexpr int TILE_H = PICTURE_HEIGHT;

// The stone colours 0..5 as palette numbers, light and a darker shade of the
// same hue: easy to tell apart on the black board, and told apart by symbol
// as well.
inline constexpr int LIGHT[6] = {12, 14, 10, 11, 9, 13};
inline constexpr int DARK[6] = {4, 6, 2, 3, 1, 5};

using DrawTile = void (*)(int x, int y, int colour, int symbol);

// Glossy coloured tiles with a bevelled edge and bold black symbols.
void draw_glossy(int x, int y, int colour, int symbol);
// Flat grey tiles framed in the stone's colour, with its numeral 1..6.
void draw_numbered(int x, int y, int colour, int symbol);
// Black tiles with a white edge and large symbols in the stone's colour.
void draw_contrast(int x, int y, int colour, int symbol);
// The glossy tiles with a black pattern of the colour's own in the face
// around the symbol, so colours are told apart without seeing hue.
void draw_patterned(int x, int y, int colour, int symbol);

// The bundled sets: the set file's name without ".set", and its style.
struct Style {
    const char* name;
    DrawTile draw;
};
inline constexpr std::array<Style, 4> STYLES{{
    {"lucky", draw_glossy},
    {"numbers", draw_numbered},
    {"contrast", draw_contrast},
    {"patterns", draw_patterned},
}};

// The 36 pictures of a style as its set file holds them (SET_FILE_BYTES),
// drawn one by one on the screen, which is left cleared (the triplex font
// registered).
std::vector<std::uint8_t> draw_set(const Style& style);

}  // namespace stone_styles
