// How a stone set looks to players who see colour differently: each pixel
// after a simulation of protanopia, deuteranopia or tritanopia at full
// severity (Machado, Oliveira and Fernandes 2009) or in grayscale, in CIE
// L*a*b*, and the figures that say whether a set can be played that way.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vision {

enum Vision { NORMAL, PROTANOPIA, DEUTERANOPIA, TRITANOPIA, GRAYSCALE };
inline constexpr std::array<Vision, 5> VISIONS{NORMAL, PROTANOPIA, DEUTERANOPIA, TRITANOPIA,
                                               GRAYSCALE};
std::string vision_name(Vision v);

struct Lab {
    double l, a, b;
};

// A 0xRRGGBB sRGB colour as a player of that vision sees it.
Lab seen_as(std::uint32_t rgb, Vision v);

// The CIE76 colour difference.
double delta_e(const Lab& p, const Lab& q);

// Two pixels differ clearly from this difference on.
inline constexpr double CLEAR_DIFFERENCE = 20.0;

inline constexpr int PICTURE_W = 44, PICTURE_H = 49;
using Picture = std::array<std::uint8_t, PICTURE_W * PICTURE_H>;  // palette numbers

// Picture k of a set file's bytes, decoded from its planar record; false
// when the file is too short to hold it.
bool picture_of(std::span<const std::uint8_t> set_file, int k, Picture& out);

// The two stones of one symbol whose pictures differ clearly in the fewest
// pixels, and in how many.
struct ClosestPair {
    int pixels;
    int symbol, colour_a, colour_b;
};
ClosestPair closest_colours(std::span<const std::uint8_t> set_file, Vision v);

// The symbol of a picture: its black pixels joined side by side to the
// black pixel at the centre.
std::vector<bool> symbol_mask(const Picture& picture);

// How clearly a symbol stands out: the mean difference between the symbol's
// colour and the pixels within two of its outline, in the picture where it
// is least. The symbol is the black shape at the picture's centre.
struct SymbolClarity {
    double mean_difference;
    int picture;
};
SymbolClarity symbol_clarity(std::span<const std::uint8_t> set_file, Vision v);

}  // namespace vision
