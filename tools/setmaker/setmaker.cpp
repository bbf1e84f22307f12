// varlo-setmaker: draws the bundled stone sets with the game's graphics
// library and writes them as set files, with a PNG contact sheet of each.
//
//     varlo-setmaker DIR    writes DIR/lucky.set, DIR/numbers.set,
//                           DIR/contrast.set, DIR/patterns.set and a .png
//                           sheet beside each
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "../common/standard_options.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/png_image.h"
#include "screens/stone_styles.h"

namespace {

bool write_set(const std::string& path, const std::vector<std::uint8_t>& records) {
    dos::File file = dos::File::open(path.c_str(), "wb");
    if (!file) return false;
    const bool ok = file.write(records.data(), records.size(), 1) == 1;
    return file.close() == 0 && ok;
}

// The 36 pictures as they come out of the file, six symbols a row and one
// colour a row, on the board's black.
bool write_sheet(const std::string& path, const std::vector<std::uint8_t>& records,
                 std::string& error) {
    constexpr int GAP = 4;
    constexpr int W = 6 * stone_styles::TILE_W + 7 * GAP;
    constexpr int H = 6 * stone_styles::TILE_H + 7 * GAP;
    bgi::cleardevice();
    for (int k = 0; k < STONE_PICTURES; ++k) {
        const int x = GAP + (k % 6) * (stone_styles::TILE_W + GAP);
        const int y = GAP + (k / 6) * (stone_styles::TILE_H + GAP);
        bgi::putimage(
            x, y,
            std::span<const std::uint8_t>(
                records.data() + static_cast<std::size_t>(k) * PICTURE_BYTES, PICTURE_BYTES),
            bgi::COPY_PUT);
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(W) * H);
    const std::uint8_t* screen = bgi::screen_pixels();
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x)
            pixels[static_cast<std::size_t>(y) * W + x] = screen[y * 640 + x];
    }
    return pngfile::write_indexed(path.c_str(), W, H, pixels, bgi::palette_rgb(), error);
}

}  // namespace

int main(int argc, char** argv) {
    constexpr const char* usage = "usage: varlo-setmaker DIR\n";
    if (tools::answer_standard_option(argc, argv, "varlo-setmaker", usage)) return 0;
    if (argc != 2) {
        std::fputs(usage, stderr);
        return 2;
    }
    const std::string dir = argv[1];

    if (!headless::start_graphics()) {
        std::fprintf(stderr, "varlo-setmaker: the graphics library did not start\n");
        return 1;
    }

    for (const stone_styles::Style& style : stone_styles::STYLES) {
        const std::vector<std::uint8_t> records = stone_styles::draw_set(style);
        const std::string set_path = dir + "/" + style.name + ".set";
        if (!write_set(set_path, records)) {
            std::fprintf(stderr, "varlo-setmaker: cannot write %s\n", set_path.c_str());
            return 1;
        }
        std::string error;
        const std::string sheet_path = dir + "/" + style.name + ".png";
        if (!write_sheet(sheet_path, records, error)) {
            std::fprintf(stderr, "varlo-setmaker: %s: %s\n", sheet_path.c_str(), error.c_str());
            return 1;
        }
    }
    bgi::closegraph();
    return 0;
}
