// PNG files: the screen (or any picture of palette indexes) written as a
// 16-colour palette PNG, and any PNG read back as RGB pixels.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pngfile {

// Writes width x height palette indexes (row by row, each 0..15) with the
// given 16 colours (0xRRGGBB) as a palette PNG. False with a message in
// error when the picture is malformed or the file cannot be written.
bool write_indexed(const char* path, int width, int height, std::span<const std::uint8_t> indexes,
                   std::span<const std::uint32_t, 16> palette, std::string& error);

// A picture as 8-bit red, green, blue triples, row by row.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // 3 x width x height

    // 0xRRGGBB of one pixel (no bounds check beyond the vector's own).
    std::uint32_t at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return (std::uint32_t{rgb[i]} << 16) | (std::uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
    }
};

// Reads a PNG of any colour type and depth (palette, grey, RGB, with or
// without alpha, which is dropped) as RGB. False with a message in error on
// a missing, damaged or oversized file.
bool read_rgb(const char* path, RgbImage& image, std::string& error);

}  // namespace pngfile
