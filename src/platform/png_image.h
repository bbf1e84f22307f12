// PNG files: the screen (or any picture of palette indexes) written as a
// 16-colour palette PNG, and any PNG read back as RGB pixels; both also in
// memory, for callers that open and replace files themselves.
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

// The same picture as the bytes of a PNG file, in png. False with a message
// in error when the picture is malformed.
bool encode_indexed(int width, int height, std::span<const std::uint8_t> indexes,
                    std::span<const std::uint32_t, 16> palette, std::vector<std::uint8_t>& png,
                    std::string& error);

// True when bytes begin with the eight-byte PNG signature.
bool has_png_signature(std::span<const std::uint8_t> bytes);

// A picture as 8-bit red, green, blue triples, row by row.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // 3 x width x height
    int translucent = 0;            // pixels that were not fully opaque (alpha dropped)

    // 0xRRGGBB of one pixel (no bounds check beyond the vector's own).
    std::uint32_t at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return (std::uint32_t{rgb[i]} << 16) | (std::uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
    }
};

// Reads a PNG of any colour type and depth (palette, grey, RGB, with or
// without alpha, which is dropped) as RGB. False with a message in error on
// a missing, damaged or oversized file. translucent counts the pixels whose
// alpha was dropped.
bool read_rgb(const char* path, RgbImage& image, std::string& error);

// The same from the bytes of a file. The message in error names no file:
// "not a PNG picture", "a damaged PNG picture" or "too large a picture".
bool decode_rgb(std::span<const std::uint8_t> bytes, RgbImage& image, std::string& error);

}  // namespace pngfile
