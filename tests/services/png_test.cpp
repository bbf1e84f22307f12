// PNG files: the palette picture written and read back pixel for pixel; other
// kinds of PNG read as RGB; damaged files reported, never a crash.
#include <png.h>

#include <array>
#include <cstdio>
#include <vector>

#include "platform/png_image.h"
#include "temp_dir.h"

namespace {

// Colours are 0xRRGGBB and a pixel's value is its index here, so valid pixels run from 0 to 15.
constexpr std::array<std::uint32_t, 16> PALETTE = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

class Png : public TempDir {};

TEST_F(Png, PaletteRoundTrip) {
    // An odd width, so the last byte of a packed row holds one pixel.
    const int w = 641, h = 3;
    std::vector<std::uint8_t> pixels(w * h);
    // Steps of 7 reach all 16 indices before repeating: 0, 7, 14, 5 and so on. As 641 is one more
    // than a multiple of 16, each row starts one step further on, so swapped or shifted rows would
    // show.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint8_t>((i * 7) % 16);
    std::string error;
    ASSERT_TRUE(pngfile::write_indexed(path("p.png").c_str(), w, h, pixels, PALETTE, error))
        << error;

    pngfile::RgbImage image;
    ASSERT_TRUE(pngfile::read_rgb(path("p.png").c_str(), image, error)) << error;
    ASSERT_EQ(image.width, w);
    ASSERT_EQ(image.height, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            ASSERT_EQ(image.at(x, y), PALETTE[pixels[y * w + x]]) << x << "," << y;
        }
    }
}

TEST_F(Png, WriteRefusesBadPictures) {
    std::vector<std::uint8_t> pixels(4, 3);
    std::string error;
    // Three by two needs six pixels and there are only four.
    EXPECT_FALSE(pngfile::write_indexed(path("a.png").c_str(), 3, 2, pixels, PALETTE, error));
    EXPECT_FALSE(error.empty());  // too few pixels
    // 16 is one past the last palette entry, the smallest index that must be refused.
    pixels[1] = 16;
    EXPECT_FALSE(pngfile::write_indexed(path("a.png").c_str(), 2, 2, pixels, PALETTE, error));
    EXPECT_FALSE(pngfile::write_indexed(path("a.png").c_str(), 0, 2, pixels, PALETTE, error));
    // The picture is valid again, so the missing folder is the only reason left to fail, and the
    // message has to name the path.
    pixels[1] = 0;
    EXPECT_FALSE(
        pngfile::write_indexed(path("no/such/dir.png").c_str(), 2, 2, pixels, PALETTE, error));
    EXPECT_NE(error.find("no/such/dir.png"), std::string::npos);
}

// Writes a 2 x 2 PNG of another kind with libpng itself.
void write_kind(const std::string& file, int colour_type, int depth,
                const std::vector<std::vector<std::uint8_t>>& rows) {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    // An ASSERT needs a function returning void and leaves only this helper, so after a failure
    // here the calling test still goes on to its read.
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, 2, 2, depth, colour_type, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // libpng is given a pointer and no length, so each row must hold all the bytes of two pixels:
    // one byte for 1-bit grey, twelve for 16-bit RGB. A shorter row would be read past its end.
    for (const auto& row : rows) png_write_row(png, row.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

TEST_F(Png, ReadsOtherKindsAsRgb) {
    struct Case {
        const char* name;
        int type, depth;
        std::vector<std::vector<std::uint8_t>> rows;
        std::array<std::uint32_t, 4> rgb;
        // A pixel counts when its alpha is below 255: alphas 0, 255, 9 and 9 give 3. Its colour is
        // kept as stored, not blended, even at alpha 0.
        int translucent;  // pixels whose alpha is dropped
    };
    // In 1-bit grey the leftmost pixel is the highest bit: 0x40 is 01000000, so black then white,
    // and 0x80 the reverse. In 16-bit RGB the high byte comes first and is the one kept, so 0x1234
    // becomes 0x12.
    const Case cases[] = {
        {"grey 8",
         PNG_COLOR_TYPE_GRAY,
         8,
         {{0, 255}, {0x55, 0xAA}},
         {0x000000, 0xFFFFFF, 0x555555, 0xAAAAAA},
         0},
        {"grey 1",
         PNG_COLOR_TYPE_GRAY,
         1,
         {{0x40}, {0x80}},
         {0x000000, 0xFFFFFF, 0xFFFFFF, 0x000000},
         0},
        {"rgb 8",
         PNG_COLOR_TYPE_RGB,
         8,
         {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}},
         {0x010203, 0x040506, 0x070809, 0x0A0B0C},
         0},
        {"rgba 8",
         PNG_COLOR_TYPE_RGBA,
         8,
         {{1, 2, 3, 0, 4, 5, 6, 255}, {7, 8, 9, 9, 10, 11, 12, 9}},
         {0x010203, 0x040506, 0x070809, 0x0A0B0C},
         3},
        {"rgb 16",
         PNG_COLOR_TYPE_RGB,
         16,
         {{0xFF, 0, 0, 0, 0x12, 0x34, 0, 0, 0xFF, 0xFF, 0, 0},
          {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
         {0xFF0012, 0x00FF00, 0, 0},
         0},
        {"grey+alpha 8",
         PNG_COLOR_TYPE_GRAY_ALPHA,
         8,
         {{9, 0, 200, 255}, {1, 1, 2, 2}},
         {0x090909, 0xC8C8C8, 0x010101, 0x020202},
         3},
    };
    for (const Case& c : cases) {
        write_kind(path("k.png"), c.type, c.depth, c.rows);
        pngfile::RgbImage image;
        std::string error;
        ASSERT_TRUE(pngfile::read_rgb(path("k.png").c_str(), image, error)) << c.name << error;
        ASSERT_EQ(image.width, 2) << c.name;
        ASSERT_EQ(image.height, 2) << c.name;
        EXPECT_EQ(image.translucent, c.translucent) << c.name;
        // The expected colours run row by row: i = 2 is column 0 of row 1.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(image.at(i % 2, i / 2), c.rgb[i]) << c.name << " " << i;
    }
}

TEST_F(Png, DamagedFilesAreReported) {
    std::vector<std::uint8_t> pixels(64 * 64, 5);
    std::string error;
    ASSERT_TRUE(pngfile::write_indexed(path("good.png").c_str(), 64, 64, pixels, PALETTE, error));
    const std::string good = read("good.png");

    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string corrupt = good;
    corrupt[good.size() / 2] ^= 0x5A;  // inside the compressed data: a bad checksum
    std::string huge = good;
    // The width follows 8 bytes of signature, 4 of length and 4 of chunk type, highest byte first,
    // so byte 16 is its top byte and 64 becomes 0x7F000040.
    huge[16] = 0x7F;  // width far beyond any picture we read
    // The cuts fall at different stages: 8 bytes end just after the signature, 20 just after the
    // width and before the height, and half the file lies beyond the header.
    const Case cases[] = {
        {"empty", ""},
        {"not a png", "GIF89a and more bytes"},
        {"signature only", good.substr(0, 8)},
        {"cut in the header", good.substr(0, 20)},
        {"cut in the data", good.substr(0, good.size() / 2)},
        {"corrupt data", corrupt},
        {"huge width", huge},
    };
    for (const Case& c : cases) {
        write("bad.png", c.bytes);
        pngfile::RgbImage image;
        // Cleared for each case, so that a message left by the one before cannot pass for this
        // one's.
        error.clear();
        EXPECT_FALSE(pngfile::read_rgb(path("bad.png").c_str(), image, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        // Even when the header was read well, as in the file cut in its data, no partly decoded
        // picture may be handed back.
        EXPECT_TRUE(image.rgb.empty()) << c.name;
    }
    pngfile::RgbImage image;
    EXPECT_FALSE(pngfile::read_rgb(path("missing.png").c_str(), image, error));
    EXPECT_NE(error.find("missing.png"), std::string::npos);
}

}  // namespace
