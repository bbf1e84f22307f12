// Stone sets made on the spot for tests: 36 whole records in the file's
// layout, so no set file needs to be kept in the repository. A solid set
// tells its pictures by colour; a striped set is busier, for the readers; a
// marked set has 36 pictures that all differ.
#pragma once

#include <cstdint>
#include <vector>

// The colour of every pixel of picture k in solid_set(shift): never black
// (the board), nor white (the texts). Sets of different shifts tell their
// pictures apart.
inline int solid_set_colour(int picture, int shift) {
    return 1 + (picture + shift) % 14;
}

// 36 records of 44 x 49 pixels in the file's planar layout, pixel (x, y) of
// picture k in colour(k, x, y); padding bits and slack are 0, as getimage
// writes them.
template <typename Colour>
std::vector<std::uint8_t> set_of_pixels(Colour colour) {
    std::vector<std::uint8_t> bytes;
    for (int k = 0; k < 36; ++k) {
        for (int v : {43, 0, 48, 0}) bytes.push_back(static_cast<std::uint8_t>(v));
        for (int y = 0; y < 49; ++y) {
            for (int plane = 3; plane >= 0; --plane) {
                for (int b = 0; b < 6; ++b) {
                    std::uint8_t byte = 0;
                    for (int bit = 0; bit < 8 && 8 * b + bit < 44; ++bit) {
                        if ((colour(k, 8 * b + bit, y) >> plane) & 1) byte |= 0x80 >> bit;
                    }
                    bytes.push_back(byte);
                }
            }
        }
        bytes.push_back(0);
        bytes.push_back(0);
    }
    return bytes;
}

// Picture k is one solid tile of solid_set_colour(k, shift).
inline std::vector<std::uint8_t> solid_set(int shift) {
    return set_of_pixels([shift](int k, int, int) { return solid_set_colour(k, shift); });
}

// Picture k is striped in colours of k and shift, never black.
inline std::vector<std::uint8_t> striped_set(int shift) {
    return set_of_pixels([shift](int k, int, int y) { return 1 + (k + shift + y / 7) % 15; });
}

// Picture k filled with colour 1 + k mod 15, with a one-pixel frame and a
// line at x = 2 + k (white, or yellow on white) that tells apart the pictures
// of one colour; no black pixel anywhere.
inline std::vector<std::uint8_t> marked_set() {
    return set_of_pixels([](int k, int x, int y) {
        const int fill = 1 + k % 15;
        const int mark = fill == 15 ? 14 : 15;
        const bool frame = x == 0 || x == 43 || y == 0 || y == 48;
        const bool line = x == 2 + k && y >= 2 && y <= 46;
        return frame || line ? mark : fill;
    });
}
