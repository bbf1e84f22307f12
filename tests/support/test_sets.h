// Stone sets made on the spot for tests: 36 whole records in the file's
// layout, so no set file needs to be kept in the repository. A solid set
// tells its pictures by colour; a striped set is busier, for the readers.
#pragma once

#include <cstdint>
#include <vector>

// The colour of every pixel of picture k in solid_set(shift): never black
// (the board), nor white (the texts). Sets of different shifts tell their
// pictures apart.
inline int solid_set_colour(int picture, int shift) {
    return 1 + (picture + shift) % 14;
}

// 36 records of 44 x 49 pixels whose row r of picture k has colour(k, r);
// padding bits and slack are 0, as getimage writes them.
template <typename Colour>
std::vector<std::uint8_t> set_of_rows(Colour colour) {
    std::vector<std::uint8_t> bytes;
    for (int k = 0; k < 36; ++k) {
        for (int v : {43, 0, 48, 0}) bytes.push_back(static_cast<std::uint8_t>(v));
        for (int row = 0; row < 49; ++row) {
            const int c = colour(k, row);
            for (int plane = 3; plane >= 0; --plane) {
                const bool on = ((c >> plane) & 1) != 0;
                for (int b = 0; b < 5; ++b) bytes.push_back(on ? 0xFF : 0x00);
                bytes.push_back(on ? 0xF0 : 0x00);
            }
        }
        bytes.push_back(0);
        bytes.push_back(0);
    }
    return bytes;
}

// Picture k is one solid tile of solid_set_colour(k, shift).
inline std::vector<std::uint8_t> solid_set(int shift) {
    return set_of_rows([shift](int k, int) { return solid_set_colour(k, shift); });
}

// Picture k is striped in colours of k and shift, never black.
inline std::vector<std::uint8_t> striped_set(int shift) {
    return set_of_rows([shift](int k, int row) { return 1 + (k + shift + row / 7) % 15; });
}
