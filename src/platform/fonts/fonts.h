// The font data compiled into the program: two Hershey stroke fonts and an
// 8 x 8 bitmap font, converted from the system's font files when we build.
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

// 8 x 8 bitmap glyphs for printable ASCII, top row first, bit 7 leftmost.
extern const std::array<std::array<std::uint8_t, 8>, GLYPH_COUNT> bitmap8;

}  // namespace fonts
