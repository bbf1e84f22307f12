// The stone sets built with the game: whole files of 44 x 49 pictures, 36
// different ones, tiles with an edge that shows on the black board, six
// colours told apart and six symbols of different shape.
#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "screens_fixture.h"

namespace {

const char* const bundled[] = {"lucky.set", "numbers.set", "contrast.set", "patterns.set"};

std::vector<std::uint8_t> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Picture k drawn on the black screen at (100, 100), as 44 x 49 pixels.
std::vector<std::uint8_t> drawn(int k) {
    bgi::cleardevice();
    stone_draw_at(k, 100, 100);
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 49; ++y) {
        for (int x = 0; x < 44; ++x)
            pixels.push_back(static_cast<std::uint8_t>(pixel(100 + x, 100 + y)));
    }
    EXPECT_EQ(count_colour(0, 0, 639, 479, bgi::BLACK),
              640 * 480 - 44 * 49 + std::count(pixels.begin(), pixels.end(), 0))
        << "nothing drawn outside the picture";
    return pixels;
}

// The commonest colour that is not black, grey or white: the stone's colour.
int stone_colour_of(const std::vector<std::uint8_t>& pixels) {
    std::array<int, 16> n{};
    for (const std::uint8_t p : pixels) ++n[p];
    int best = -1;
    for (int c = 0; c < 16; ++c) {
        if (c == 0 || c == 7 || c == 8 || c == 15) continue;
        if (best < 0 || n[c] > n[best]) best = c;
    }
    return best;
}

}  // namespace

using BundledSets = ScreensTest;

TEST_F(BundledSets, AreWholeDistinctAndReadable) {
    for (const char* name : bundled) {
        SCOPED_TRACE(name);
        const std::string path = std::string(VARLO_BINARY_DIR) + "/data/" + name;
        const auto bytes = read_file(path);
        ASSERT_EQ(bytes.size(), static_cast<std::size_t>(SET_FILE_BYTES));
        for (int k = 0; k < STONE_PICTURES; ++k) {
            const std::size_t at = static_cast<std::size_t>(k) * PICTURE_BYTES;
            EXPECT_EQ(bytes[at] | bytes[at + 1] << 8, 43) << "picture " << k;
            EXPECT_EQ(bytes[at + 2] | bytes[at + 3] << 8, 48) << "picture " << k;
        }
        ASSERT_EQ(stoneset_load(path.c_str()), 0);

        std::set<std::vector<std::uint8_t>> pictures;
        std::array<std::set<int>, 6> colours_by_symbol;
        for (int k = 0; k < STONE_PICTURES; ++k) {
            const auto pixels = drawn(k);
            pictures.insert(pixels);
            colours_by_symbol[k % 6].insert(stone_colour_of(pixels));
            // The tile's edge: every side has lit pixels within two of the
            // picture's border.
            int top = 0, bottom = 0, left = 0, right = 0;
            for (int i = 0; i < 44; ++i) {
                top += pixels[44 + i] != 0 || pixels[88 + i] != 0;
                bottom += pixels[47 * 44 + i] != 0 || pixels[46 * 44 + i] != 0;
            }
            for (int j = 0; j < 49; ++j) {
                left += pixels[j * 44 + 1] != 0 || pixels[j * 44 + 2] != 0;
                right += pixels[j * 44 + 42] != 0 || pixels[j * 44 + 41] != 0;
            }
            EXPECT_GT(top, 30) << "picture " << k;
            EXPECT_GT(bottom, 30) << "picture " << k;
            EXPECT_GT(left, 35) << "picture " << k;
            EXPECT_GT(right, 35) << "picture " << k;
        }
        EXPECT_EQ(pictures.size(), 36u) << "36 different pictures";
        for (int s = 0; s < 6; ++s) {
            EXPECT_EQ(colours_by_symbol[s].size(), 6u) << "six colours for symbol " << s;
        }

        // Within one colour, the symbols differ by shape, not only by hue: the
        // pixels that differ from the tile's commonest colour form six
        // different masks.
        for (int colour = 0; colour < 6; ++colour) {
            std::set<std::vector<bool>> shapes;
            for (int symbol = 0; symbol < 6; ++symbol) {
                const auto pixels = drawn(6 * colour + symbol);
                std::vector<bool> mask;
                for (int y = 8; y < 41; ++y) {
                    for (int x = 8; x < 36; ++x)
                        mask.push_back(pixels[y * 44 + x] != pixels[24 * 44 + 6]);
                }
                shapes.insert(mask);
            }
            EXPECT_EQ(shapes.size(), 6u) << "colour " << colour;
        }
    }
}
