// The font data compiled into the program: two Hershey stroke fonts, the
// small font's pixel glyphs for the sizes the screens use, an 8 x 8 bitmap
// font, and the metrics of each size.
#pragma once

#include <array>
#include <cstdint>

namespace fonts {

// Stroke coordinates are in eighths of a Hershey unit.
inline constexpr int SUBUNITS = 8;
// A point whose x is PEN_UP lifts the pen; the next point starts a new stroke.
inline constexpr std::int16_t PEN_UP = INT16_MIN;
// Every glyph fits between the capital line (y 0) and the descender line
// (y LINE_UNITS), in Hershey units; x 0 is the glyph's left edge.
inline constexpr int LINE_UNITS = 28;

// Printable ASCII, space to tilde.
inline constexpr int FIRST_CHAR = 32;
inline constexpr int GLYPH_COUNT = 95;

// Pixel height minus one of a line of stroked text for sizes 1..10: the
// distance from the capital line to the descender line; advances scale with
// it too. The screens' fixed positions want small 4, 5, 6 at 9, 11, 15
// pixels (small 6 lines of flowed text stand 18 apart) and triplex 5 at 32.
inline constexpr std::array<int, 10> SIMPLEX_SPAN = {3, 4, 6, 8, 10, 14, 17, 20, 24, 28};
inline constexpr std::array<int, 10> TRIPLEX_SPAN = {6, 9, 15, 23, 31, 35, 41, 47, 55, 63};

// Room above the capitals, in pixels for sizes 1..10: the screens place each
// text at the top-left of its box and expect it to sit inside, so the
// capitals start this far below the text position. Small 6 centres a
// caption in a 21-pixel button and a label on its check box; small 5 keeps
// the stones-left lines and the chooser's name inside their cleared bars;
// triplex 4 centres the name in its 41-pixel bar and its line height still
// covers the score when it is wiped.
inline constexpr std::array<int, 10> SIMPLEX_TOP = {0, 1, 1, 1, 2, 5, 6, 7, 8, 10};
inline constexpr std::array<int, 10> TRIPLEX_TOP = {2, 3, 6, 11, 12, 14, 16, 18, 21, 24};

// Line height (textheight) of triplex sizes 1..10: the span plus one, and for
// size 4 also its top room, so that a text's own height covers its digits.
inline constexpr std::array<int, 10> TRIPLEX_HEIGHT = {7, 10, 16, 29, 32, 36, 42, 48, 56, 64};

struct StrokeGlyph {
    std::int16_t advance;  // Hershey units from this glyph's left edge to the next
    std::uint16_t first;   // index of its first point in the font's points
    std::uint16_t count;   // number of points, pen-ups included
};

struct StrokeFont {
    std::array<StrokeGlyph, GLYPH_COUNT> glyphs;
    const std::int16_t* points;  // (x, y) pairs
};

extern const StrokeFont triplex;  // Hershey Roman triplex
extern const StrokeFont simplex;  // Hershey Roman simplex

// Pixel glyphs of the small font at one size. Row cap_row lies on the
// capital line (the rows above are the ascenders'); bit c of a row is column
// c from the left; a glyph is as wide as its advance rounded down.
inline constexpr int PIXEL_ROWS_MAX = 16;
struct PixelGlyph {
    std::uint8_t width;
    std::array<std::uint16_t, PIXEL_ROWS_MAX> rows;
};
struct PixelFont {
    int size;
    int cap_row;
    int rows;
    std::array<PixelGlyph, GLYPH_COUNT> glyphs;
};
extern const std::array<PixelFont, 3> simplex_pixels;  // small 4, 5 and 6

// 8 x 8 bitmap glyphs for printable ASCII, top row first, bit 7 leftmost.
extern const std::array<std::array<std::uint8_t, 8>, GLYPH_COUNT> bitmap8;

}  // namespace fonts
